/*
 * Copies a window's currency rows from the parameter database into the report table `cours`, which
 * the report files read by column position. reportRows reads each currency row once, turning
 * unreadable amounts into nulls and deriving the intermediate prices from the central bank's two
 * columns. openReportDatabase opens or creates the report database and makes sure the table
 * exists. fillReportTable writes the rows that reportRows returns into that table, replacing what
 * it held.
 */
#include "ratesheet/ReportTable.h"

#include "platform/DriveMap.h"
#include "ratesheet/IntermediatePrices.h"
#include "ratesheet/OutputPaths.h"
#include "ratesheet/QuotationLabel.h"
#include "ratesheet/SheetRows.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QDir>
#include <QFileInfo>

namespace tavorin {

namespace {

// The report files read positions 3 to 6 and 8: keep the columns in this order.
const char* const kCreateReportTable = R"(CREATE TABLE IF NOT EXISTS cours (
    num INTEGER PRIMARY KEY,
    devise TEXT COLLATE NOCASE,
    nom_dev TEXT COLLATE NOCASE,
    Prix_Achat CURRENCY,
    Achat_Int CURRENCY,
    Cession_ou_Vente_Int CURRENCY,
    Prix_Vente CURRENCY,
    nombreTC INTEGER,
    Libelle TEXT,
    prix CURRENCY
))";

// Positions in the rate row, as the loaders and the print address them.
constexpr int kCode = 1;
// Here the central bank's selling rate sits at 4 and its buying rate at 5, so kPrixV comes before
// kPrixA.
constexpr int kPrixAchat = 3;
constexpr int kPrixV = 4;
constexpr int kPrixA = 5;
constexpr int kPrixVente = 6;

// Positions in the report row.
constexpr int kReportCode = 1;
constexpr int kReportName = 2;
// These match the column order of kCreateReportTable, with num at 0; moving a column in that text
// shifts every value the report files read.
constexpr int kReportAchat = 3;
constexpr int kReportAchatInt = 4;
constexpr int kReportFifth = 5;
constexpr int kReportVente = 6;
constexpr int kReportOrder = 7;
constexpr int kReportLabel = 8;

// An amount, or null for a column that holds none (a legacy text): one bad cell must not stop the print.
FieldValue amountOf(const FieldValue& value) {
    const std::optional<Money> amount = value.toMoney();
    return amount ? FieldValue(*amount) : FieldValue();
}

// A column the print copies for the report's sake only; null where the table has no such column.
FieldValue extraColumn(const Recordset& row, const QString& name) {
    // A negative position means the table lacks the column, as in a parameter table without
    // nom_dev, and gives a null instead of an error.
    const int position = row.position(name);
    return position < 0 ? FieldValue() : row.value(position);
}

std::optional<IntermediatePrices> intermediateOf(const Recordset& row) {
    const std::optional<Money> buy = row.value(kPrixA).toMoney();
    const std::optional<Money> sell = row.value(kPrixV).toMoney();
    // Both rates are needed: one null rate leaves both intermediate prices empty in the report
    // row.
    if (!buy || !sell) return std::nullopt;
    return intermediate(*buy, *sell);
}

QString labelOf(const Recordset& row, SheetWindow window, const OfficeFormats& formats) {
    const QString code = row.value(kCode).toText();
    // Dinar labels put the unit before the code, so unite 1 and EUR give "1 EUR"; a missing unite
    // still leaves the space, giving " EUR".
    if (window == SheetWindow::Dirham) return quotationLabel(code);
    const std::optional<double> unite = row.value(QStringLiteral("unite")).toDouble();
    return (unite ? formats.number(*unite) : QString()) + QLatin1Char(' ') + code;
}

} // namespace

std::vector<ReportRow> reportRows(Database& param, SheetWindow window, const OfficeFormats& formats) {
    std::vector<ReportRow> result;
    std::unique_ptr<Recordset> rows = currencyRows(param, window);
    for (; !rows->eof(); rows->moveNext()) {
        // A row with an empty code is skipped before any of its other columns are read.
        if (rows->value(kCode).toText().isEmpty()) continue;
        const std::optional<IntermediatePrices> middle = intermediateOf(*rows);
        ReportRow r;
        r.devise = rows->value(kCode).toText();
        r.nomDev = extraColumn(*rows, QStringLiteral("nom_dev")).toText();
        r.achat = amountOf(rows->value(kPrixAchat));
        r.achatInt = middle ? FieldValue(middle->buy) : FieldValue();
        r.vente = amountOf(rows->value(kPrixVente));
        r.order = extraColumn(*rows, QStringLiteral("nombreTC"));
        r.label = labelOf(*rows, window, formats);
        // Columns 5 and 9 differ by window: the dirham puts prix_c in 5 and prix in 9, the dinar
        // the intermediate selling price in 5 and prix_c in 9.
        if (window == SheetWindow::Dirham) {
            r.fifth = amountOf(rows->value(QStringLiteral("prix_c")));
            r.prix = amountOf(rows->value(QStringLiteral("prix")));
        } else {
            r.fifth = middle ? FieldValue(middle->sell) : FieldValue();
            r.prix = amountOf(rows->value(QStringLiteral("prix_c")));
        }
        result.push_back(std::move(r));
    }
    rows->close();
    return result;
}

std::unique_ptr<Database> openReportDatabase(const DriveMap& drives) {
    const QString local = drives.resolve(paths::reportDatabase);
    std::unique_ptr<Database> db;
    // An existing file is opened as it is; otherwise its folder is made first, and a folder that
    // cannot be made is reported with its path.
    if (QFileInfo::exists(local)) {
        db = openDatabase(local);
    } else {
        if (!QDir().mkpath(QFileInfo(local).path()))
            throw DbError(dberr::FileNotFound,
                          QStringLiteral("Dossier impossible à créer : ") + QFileInfo(local).path());
        db = createDatabase(local);
    }
    // This runs on both paths, so a database lacking the table gets it, while one that has it
    // keeps its own columns.
    db->execute(QString::fromUtf8(kCreateReportTable));
    return db;
}

void fillReportTable(Database& reports, const std::vector<ReportRow>& rows) {
    Transaction transaction(reports);
    // select * gives the columns in the table's own order, which the positional setValue calls
    // below rely on.
    auto table = reports.openRecordset(QStringLiteral("select * from cours"));
    while (!table->eof())
        table->remove(); // a removed row leaves the next one current
    for (const ReportRow& r : rows) {
        table->addNew();
        table->setValue(kReportCode, r.devise);
        table->setValue(kReportName, r.nomDev);
        table->setValue(kReportAchat, r.achat);
        table->setValue(kReportAchatInt, r.achatInt);
        table->setValue(kReportFifth, r.fifth);
        table->setValue(kReportVente, r.vente);
        table->setValue(kReportOrder, r.order);
        table->setValue(kReportLabel, r.label);
        // prix is set by name, though it is position 9.
        table->setValue(QStringLiteral("prix"), r.prix);
        table->update();
    }
    table->close();
    transaction.commit();
}

} // namespace tavorin
