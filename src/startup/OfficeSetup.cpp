#include "startup/OfficeSetup.h"

#include "languages/StandardNames.h"

#include "platform/DriveMap.h"
#include "platform/TextFile.h"
#include "startup/ReportFiles.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

namespace tavorin {

namespace {

const QString kRateFile = QStringLiteral("C:\\tavorin\\cours.txt");
const QString kFlags = QStringLiteral("C:\\tavorin\\drapeaux\\");

// Positional lines: office, rate file, flags, layout (eighth character), large flags, mode, market
// key, refresh minutes, price choice, basket, three percentages, logo switch. No rate file on line 2:
// it is read at every start (and at every reload on some layouts) whatever the mode, so in a demo run in
// mode N it would silently undo the prices a person saves in the rate window; the demo's file is left
// beside for whoever tries it. The kiosk takes its prices from the back office, so that it writes its
// page without the staff's window first.
QString configFor(int layout) {
    const QStringList lines = {QStringLiteral("BUREAU DE CHANGE ATLAS"),
                               QString(),
                               kFlags,
                               QStringLiteral("Modele %1").arg(layout),
                               kFlags + QStringLiteral("grands\\"),
                               layout == 9 ? QStringLiteral("L") : QStringLiteral("N"),
                               QString(),
                               QStringLiteral("5"),
                               QStringLiteral("m"),
                               QStringLiteral("LIBRE"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("AL")};
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The classic board paints the rows it does not highlight black and sets its clock on a white panel:
// a light table with a dark highlight and a dark clock.
SettingsRecord classicSettings() {
    SettingsRecord r;
    r.colorTableBack = 0x00F4EFE6; // pale blue-grey
    r.colorHeadings = 0x00800000;  // navy
    r.colorTableText = 0x000000B0; // dark red: the walk's highlight
    r.colorClock = 0x00600000;     // dark navy on the white panel
    return r;
}

bool ensureFolder(const QString& localFile, SetupReport& report) {
    if (QDir().mkpath(QFileInfo(localFile).path())) return true;
    report.error = QStringLiteral("dossier impossible à créer : ") + QFileInfo(localFile).path();
    return false;
}

void writeNewText(const DriveMap& drives, const QString& systemPath, const QString& text, SetupReport& report) {
    const QString local = drives.resolve(systemPath);
    if (QFileInfo::exists(local)) {
        report.kept << systemPath;
        return;
    }
    if (!ensureFolder(local, report)) return;
    const QString error = writeTextFileAtomic(local, text, TextEncoding::Windows1252);
    if (!error.isEmpty()) report.error = error;
    else report.created << systemPath;
}

// A new database file with schema; false when it existed (and is then left alone).
bool createNewDatabase(const DriveMap& drives, const QString& systemPath, const QString& connect,
                       const std::function<void(Database&)>& fill, SetupReport& report) {
    const QString local = drives.resolve(systemPath);
    if (QFileInfo::exists(local)) {
        report.kept << systemPath;
        return false;
    }
    if (!ensureFolder(local, report)) return false;
    auto db = createDatabase(local, connect);
    schema::ensure(*db);
    fill(*db);
    report.created << systemPath;
    return true;
}

QString rateFileText() {
    QString text;
    for (const CurrencySeed& c : dirhamCurrencies()) {
        if (c.order == 0) continue;
        // Files exchanged with other programs use the decimal point.
        text += c.devise + QLatin1Char(':') + c.buy.plainText(QLatin1Char('.')) + QLatin1Char(':') +
                c.sell.plainText(QLatin1Char('.')) + QStringLiteral("\r\n");
    }
    return text;
}

// The installation data of the demo office: the classic board's authorization number and side picture.
// A new office starts with the guard on: one wrong price on the board costs more than a question.
QString newSiteText() {
    return QStringLiteral("# Site settings of this office (see the README, \"Site settings\").\r\n"
                          "# A price that would move by more than this percentage is written only when a\r\n"
                          "# person says yes; a loading without a person writes nothing and says why.\r\n"
                          "max_move_percent=25\r\n");
}

QString demoSiteText() {
    return newSiteText() + QStringLiteral("authorization_number=N° 2026/0117\r\n"
                                          "side_picture=") +
           paths::sidePicture + QStringLiteral("\r\n");
}

// The back office quotes slightly differently, so that a board synchronising from it shows a change.
std::vector<CurrencySeed> backOfficeCurrencies() {
    std::vector<CurrencySeed> list = dirhamCurrencies();
    for (CurrencySeed& c : list) {
        if (c.order == 0) continue;
        c.buy = c.buy + Money::fromRaw(c.order % 2 ? 200 : -100);
        c.sell = c.sell + Money::fromRaw(c.order % 2 ? 200 : -100);
    }
    return list;
}

void fillParam(Database& db, const std::vector<CurrencySeed>& currencies) {
    writeSettingsRecord(db, SettingsRecord{});
    addCurrencies(db, currencies, false);
    // Ready for a bilingual board (board_languages=fr,ar), shown only where the office asks for it.
    fillStandardArabicNames(db);
}

// Prices for the currencies that have none; the reference prices make the trend markers differ.
void addDemoPrices(Database& db, const std::vector<CurrencySeed>& currencies) {
    Transaction transaction(db);
    for (const CurrencySeed& c : currencies) {
        auto rs = db.openRecordset(QStringLiteral("select * from cours where devise=?"), {c.devise});
        if (!rs->eof() && rs->value(QStringLiteral("Prix_Achat")).toMoney().value_or(Money()) == Money()) {
            rs->edit();
            rs->setValue(QStringLiteral("Prix_Achat"), c.buy);
            rs->setValue(QStringLiteral("Prix_Vente"), c.sell);
            rs->setValue(QStringLiteral("prix"), c.buy);
            rs->setValue(QStringLiteral("prix_c"), c.buy + Money::fromRaw((c.order % 3 - 1) * 500));
            rs->update();
        }
        rs->close();
    }
    transaction.commit();
}

} // namespace

void writeSettingsRecord(Database& param, const SettingsRecord& r) {
    Transaction transaction(param);
    param.execute(QStringLiteral("delete from param"));
    param.execute(QStringLiteral("insert into param values (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r.scrollCount, r.scrollMs, r.tableMs, r.message, r.messageFactor,
                   std::int64_t(r.colorTableBack), std::int64_t(r.colorHeadings), std::int64_t(r.colorTableText),
                   std::int64_t(r.colorTitle), std::int64_t(r.colorSmallBack), std::int64_t(r.colorMessage),
                   std::int64_t(r.colorBandBack), std::int64_t(r.colorCurrency), std::int64_t(r.colorClock)});
    transaction.commit();
}

void addCurrencies(Database& db, const std::vector<CurrencySeed>& currencies, bool withPrices) {
    Transaction transaction(db);
    auto rs = db.openRecordset(QStringLiteral("select * from cours"));
    for (const CurrencySeed& c : currencies) {
        auto existing = db.openRecordset(QStringLiteral("select * from cours where devise=?"), {c.devise});
        const bool known = !existing->eof();
        existing->close();
        if (known) continue;
        rs->addNew();
        rs->setValue(QStringLiteral("devise"), c.devise);
        rs->setValue(QStringLiteral("nom_dev"), c.name);
        rs->setValue(QStringLiteral("nombreTC"), c.order);
        rs->setValue(QStringLiteral("id"), c.order);
        rs->setValue(QStringLiteral("ta1"), c.ta1);
        rs->setValue(QStringLiteral("ta2"), 1.0);
        rs->setValue(QStringLiteral("unite"), c.unite);
        rs->setValue(QStringLiteral("coupure"), c.unite);
        const Money zero;
        rs->setValue(QStringLiteral("Prix_Achat"), withPrices ? c.buy : zero);
        rs->setValue(QStringLiteral("Prix_Vente"), withPrices ? c.sell : zero);
        rs->setValue(QStringLiteral("Prix_A"), zero);
        rs->setValue(QStringLiteral("Prix_V"), zero);
        rs->setValue(QStringLiteral("prix"), withPrices ? c.buy : zero);
        rs->setValue(QStringLiteral("prix_c"), withPrices ? c.buy : zero);
        rs->setValue(QStringLiteral("taux_a"), zero);
        rs->setValue(QStringLiteral("taux_v"), zero);
        rs->setValue(QStringLiteral("taux_bq"), zero);
        rs->setValue(QStringLiteral("reserve"), 0.0);
        // The classic board and the rate window take the flag's full path from the row.
        rs->setValue(QStringLiteral("signe"), paths::flags + c.devise + QStringLiteral(".jpg"));
        rs->update();
    }
    rs->close();
    transaction.commit();
}

SetupReport initOffice(const DriveMap& drives) {
    SetupReport report;
    try {
        writeNewText(drives, paths::config, configFor(1), report);
        writeNewText(drives, paths::site, newSiteText(), report);
        createNewDatabase(drives, paths::paramDirham, {}, [](Database& db) { fillParam(db, dirhamCurrencies()); },
                          report);
        createNewDatabase(drives, paths::paramDinar, {}, [](Database& db) { fillParam(db, dinarCurrencies()); },
                          report);
        if (report.error.isEmpty()) installReportFiles(drives, report);
    } catch (const DbError& e) {
        report.error = QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    return report;
}

SetupReport demoOffice(const DriveMap& drives, int layout) {
    SetupReport report;
    // The configuration first, for the layout asked; init then keeps it.
    writeNewText(drives, paths::config, configFor(layout), report);
    writeNewText(drives, paths::site, demoSiteText(), report);
    if (!report.error.isEmpty()) return report;
    const SetupReport init = initOffice(drives);
    report.created << init.created;
    for (const QString& kept : init.kept)
        if (!report.created.contains(kept)) report.kept << kept;
    report.error = init.error;
    if (!report.error.isEmpty()) return report;
    try {
        for (const auto& [path, currencies] : {std::pair{paths::paramDirham, &dirhamCurrencies()},
                                               std::pair{paths::paramDinar, &dinarCurrencies()}}) {
            auto db = openDatabase(drives.resolve(path));
            addDemoPrices(*db, *currencies);
        }
        // A settings record made just now suits the layout; one the office already has stays.
        if (layout == 7 && report.created.contains(paths::paramDirham)) {
            auto param = openDatabase(drives.resolve(paths::paramDirham));
            writeSettingsRecord(*param, classicSettings());
        }
        writeNewText(drives, kRateFile, rateFileText(), report);
        createNewDatabase(drives, paths::backOfficeLocal, paths::backOfficeConnect, [](Database& db) {
            addCurrencies(db, backOfficeCurrencies(), true);
        }, report);
    } catch (const DbError& e) {
        report.error = QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description());
    }
    return report;
}

} // namespace tavorin
