#pragma once

#include "platform/OfficeFormats.h"
#include "ratesheet/SheetWindow.h"
#include "store/FieldValue.h"

#include <QString>

#include <memory>
#include <vector>

namespace tavorin {

class Database;
class DriveMap;

// One row of the report table `cours`, as a window's print fills it. The report files read its
// columns by position (0-based) or by name:
//
//   pos  name                   dirham print                     dinar print
//   1    devise                 the code                         the code
//   2    nom_dev                the currency's name              the currency's name
//   3    Prix_Achat             Prix_Achat                       Prix_Achat
//   4    Achat_Int              intermediate buying price        intermediate buying price
//   5    Cession_ou_Vente_Int   prix_c                           intermediate selling price
//   6    Prix_Vente             Prix_Vente                       Prix_Vente
//   7    nombreTC               display order                    display order
//   8    Libelle                "100 SEK", "EUR"                 unite + " " + code: "1 EUR"
//   9    prix                   prix                             prix_c
struct ReportRow {
    QString devise;
    QString nomDev;
    FieldValue achat;
    FieldValue achatInt;
    FieldValue fifth;
    FieldValue vente;
    FieldValue order;
    QString label;
    FieldValue prix;
};

// The report rows of a window from its currencies in the parameter database, in the database's order;
// a row with an empty code (column 1) is left out. The intermediate prices come from the central
// bank's rates (columns 4 and 5) and are empty when one of them is. Throws DbError.
std::vector<ReportRow> reportRows(Database& param, SheetWindow window, const OfficeFormats& formats);

// The report database C:\Program Files\changes\etats.mdb, created with its table when missing.
// Throws DbError.
std::unique_ptr<Database> openReportDatabase(const DriveMap& drives);

// Empties the report table and adds the rows, in one transaction: when a step fails the table is left
// as it was. Throws DbError.
void fillReportTable(Database& reports, const std::vector<ReportRow>& rows);

} // namespace tavorin
