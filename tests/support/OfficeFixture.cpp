/*
 * Builds a throw-away program folder under a temporary root. The constructor creates both
 * parameter databases with the schema, default settings and their currencies. It writes
 * placeholder flag pictures, a logo, an empty rate file and the standard config, then makes a
 * first context. Later helpers rewrite config.ini, site.ini, settings or prices. site.ini is read
 * only when a context is made, so `newContext` must follow `writeSite`. `writeSettings` and
 * `setPrices` use their own short-lived connection to PARAM.mdb.
 */
#include "support/OfficeFixture.h"

#include "platform/TextFile.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QFile>

#include <stdexcept>

namespace tavorin::test {

// The manual clock starts at a fixed moment, so tests that read the time see the same value on
// every run.
OfficeFixture::OfficeFixture(Edition edition_)
    : drives(root.path()), clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0))), edition(edition_) {
    for (const auto& [path, currencies] :
         {std::pair{paths::paramDirham, &dirhamCurrencies()}, std::pair{paths::paramDinar, &dinarCurrencies()}}) {
        // Writing an empty marker first makes sure the tavorin folder exists before a database
        // file is created in it.
        root.write(QStringLiteral("tavorin/.keep"), {});
        auto db = createDatabase(drives.resolve(path));
        schema::ensure(*db);
        writeSettingsRecord(*db, SettingsRecord{});
        addCurrencies(*db, *currencies, true);
    }
    // The pictures the boards load; the core only needs them to exist.
    for (const auto* list : {&dirhamCurrencies(), &dinarCurrencies()})
        for (const CurrencySeed& c : *list) {
            root.write(QStringLiteral("tavorin/drapeaux/%1.jpg").arg(c.devise), "jpg");
            root.write(QStringLiteral("tavorin/drapeaux/grands/%1.jpg").arg(c.devise), "jpg");
        }
    root.write(QStringLiteral("tavorin/logo.bmp"), "BM");
    root.write(QStringLiteral("tavorin/drapeaux/grands/BACK00.jpg"), "jpg");
    root.write(QStringLiteral("tavorin/cours.txt"), {}); // the rate file of line 2, empty
    writeStandardConfig(1, QStringLiteral("N"));
    newContext();
}

void OfficeFixture::writeConfig(const QStringList& lines) {
    root.write(QStringLiteral("tavorin/config.ini"), encodeWindows1252(lines.join(QStringLiteral("\r\n"))));
}

void OfficeFixture::writeStandardConfig(int layout, const QString& mode, int refreshPeriod) {
    // These are fourteen positional lines. The layout goes into the fourth line as "Modele N", the
    // mode into the sixth, and the refresh period into the eighth. For example, (2, "S", 30)
    // writes "Modele 2", "S" and "30".
    writeConfig({QStringLiteral("BUREAU TEST"), QStringLiteral("C:\\tavorin\\cours.txt"),
                 QStringLiteral("C:\\tavorin\\drapeaux\\"), QStringLiteral("Modele %1").arg(layout),
                 QStringLiteral("C:\\tavorin\\drapeaux\\grands\\"), mode, QString(),
                 QString::number(refreshPeriod), QStringLiteral("m"), QStringLiteral("LIBRE"), QStringLiteral("0"),
                 QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("AL")});
}

void OfficeFixture::writeSettings(const SettingsRecord& record) {
    // The connection closes when `db` goes out of scope, so nothing stays open after the call.
    auto db = openParam();
    writeSettingsRecord(*db, record);
}

void OfficeFixture::writeSite(const QString& text) { root.write(QStringLiteral("tavorin/site.ini"), text.toUtf8()); }

AppContext& OfficeFixture::newContext() {
    // The old context is destroyed before the new one is built, so two contexts never exist at
    // once.
    ctx_.reset();
    const TextFileResult site = readTextFile(drives.resolve(paths::site), TextEncoding::Utf8OrWindows1252);
    // A missing or unreadable site.ini gives no text, and empty text is parsed as it stands.
    SiteSettings settings = SiteSettings::parse(site.text.value_or(QString()));
    // A fresh map gets the site's drive settings. The `drives` member keeps the plain mapping that
    // the helpers resolve paths with.
    DriveMap map(root.path());
    settings.applyTo(map);
    ctx_ = std::make_unique<AppContext>(edition, map, settings, clock, clock, dialogs);
    return *ctx_;
}

std::unique_ptr<Database> OfficeFixture::openParam() const { return openDatabase(drives.resolve(paths::paramDirham)); }

void OfficeFixture::setPrices(const QString& devise, double buy, double sell, std::optional<double> prix,
                              std::optional<double> prixC) {
    auto db = openParam();
    // When no row matches the currency, the cursor is at eof and the method throws before any
    // edit.
    auto rs = db->openRecordset(QStringLiteral("select * from cours where devise=?"), {devise});
    if (rs->eof()) throw std::runtime_error("no such currency");
    rs->edit();
    rs->setValue(QStringLiteral("Prix_Achat"), Money::fromDouble(buy));
    rs->setValue(QStringLiteral("Prix_Vente"), Money::fromDouble(sell));
    // Optional prices are written only when given; otherwise the stored values stay as they are.
    if (prix) rs->setValue(QStringLiteral("prix"), Money::fromDouble(*prix));
    if (prixC) rs->setValue(QStringLiteral("prix_c"), Money::fromDouble(*prixC));
    rs->update();
}

QStringList OfficeFixture::journalLines() const {
    QFile file(drives.resolve(paths::journal));
    // When there is no journal file yet, the result is an empty list rather than an error.
    if (!file.open(QIODevice::ReadOnly)) return {};
    // Empty lines are dropped, so a trailing newline adds no empty entry.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace tavorin::test
