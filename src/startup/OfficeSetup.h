#pragma once

#include "startup/StandardCurrencies.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavorin {

class Database;
class DriveMap;

// The settings record a new installation starts with.
struct SettingsRecord {
    int scrollCount = 5;
    int scrollMs = 1000;
    int tableMs = 5000;
    QString message = QStringLiteral("Bienvenue dans notre bureau de change\r\nMeilleurs cours de la ville");
    int messageFactor = 3;
    std::uint32_t colorTableBack = 0x00400000;  // deep navy
    std::uint32_t colorHeadings = 0x0000FFFF;   // yellow
    std::uint32_t colorTableText = 0x0000C8FF;  // gold: the walk's highlight stands out from white
    std::uint32_t colorTitle = 0x00FFFFFF;
    std::uint32_t colorSmallBack = 0x00600000;
    std::uint32_t colorMessage = 0x0000FFFF;
    std::uint32_t colorBandBack = 0x00800000;
    std::uint32_t colorCurrency = 0x0000FFFF;
    std::uint32_t colorClock = 0x00FFFFFF;
};

// Writes the single settings row (replacing any) of `param`.
void writeSettingsRecord(Database& param, const SettingsRecord& record);
// Adds the currencies that are not in `cours` yet; with prices, also their demo prices.
void addCurrencies(Database& db, const std::vector<CurrencySeed>& currencies, bool withPrices);

struct SetupReport {
    QStringList created; // system paths of the files made
    QStringList kept;    // files that existed and were left as they were
    QString error;       // empty on success
};

// A new program folder: C:\tavorin\config.ini (layout 1, mode "N"), PARAM.mdb and paramtnd.mdb with
// their schema, settings record and standard currencies. Existing files are never overwritten.
SetupReport initOffice(const DriveMap& drives);

// A complete demo office on top of initOffice, suited to a layout (its configuration, and the settings
// record of the classic board): prices wherever a currency has none, a keyed back-office database, a
// rate file. Pictures are drawn by the program's view (flags, logo). Existing files are kept.
SetupReport demoOffice(const DriveMap& drives, int layout = 1);

} // namespace tavorin
