#pragma once

#include "startup/Edition.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tavorin {

class SiteSettings;

// One of Bank Al-Maghrib's two CSV exports: a page number, its key and its block identifier.
struct BamExport {
    int page = 0;
    QString key;        // 32 hexadecimal digits
    QString block;      // 32 hexadecimal digits
    QString keySetting; // the site.ini keys they come from, to name them to the staff
    QString blockSetting;
};

// The banknote export (page 5422) and the reference export (page 4550), from the site settings.
BamExport bamBanknoteExport(const SiteSettings& site);
BamExport bamReferenceExport(const SiteSettings& site);

// What keeps an export from being asked for, in French for the staff: a key or block that is missing
// or is not 32 hexadecimal digits (they become part of the address). None when both are sound.
std::optional<QString> bamExportProblem(const BamExport& source);

// The address of an export for a day: the site, "/export/blockcsv/", the page, key and block separated
// by "/", then "?date=15%2F03%2F2024&block=" and the block.
QString bamUrl(const QString& site, const BamExport& source, const QDate& day);

// Where the download of a day goes, as the system names it: "CBBET" + ddMMyyyy + ".csv" in the
// folder C:\QVAD for the full build, in C:\tavorin for the compact one.
QString bamFilePath(Edition edition, const QDate& day);

} // namespace tavorin
