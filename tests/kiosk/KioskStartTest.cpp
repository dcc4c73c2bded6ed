// Layout 9: the rates database opened by database mode, the page written, every failure shown.
#include "kiosk/KioskStart.h"

#include "KioskTestSupport.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavorin::test {
namespace {

// The kiosk folder as the staff messages name it, with a trailing backslash so a file name can be
// appended directly.
const QString kFolder = QStringLiteral("C:\\tavorin\\AffichageCours\\");

// The buying price of a currency in the written page, whose template is the rates array alone.
std::optional<double> pageBuyingPrice(const OfficeFixture& office, const QString& devise) {
    QByteArray page = writtenPage(office);
    // The mark that precedes every page is stripped, so the parser receives only the bare rates
    // array.
    if (page.startsWith(kUtf8Mark)) page.remove(0, kUtf8Mark.size());
    for (const QJsonValue& row : QJsonDocument::fromJson(page).array())
        if (row.toObject().value(QStringLiteral("devise")).toString() == devise)
            return row.toObject().value(QStringLiteral("achat")).toDouble();
    // Also reached when the page does not parse, since the null document then yields an empty
    // array and so no matching row.
    return std::nullopt;
}

// A back-office file of the office's currencies, keyed as the back office keys it, EUR at `eurBuy`.
void makeBackOffice(const QString& localPath, double eurBuy) {
    auto db = createDatabase(localPath, paths::backOfficeConnect);
    schema::ensure(*db);
    // The EUR buying price is then set to eurBuy, so the price on the page shows which file the
    // rates were read from.
    addCurrencies(*db, dirhamCurrencies(), true);
    db->execute(QStringLiteral("update cours set Prix_Achat=? where devise='EUR'"),
                {Money::fromDouble(eurBuy)});
}

class KioskStart : public ::testing::Test {
protected:
    // An office of layout 9 in `mode`, started as far as the parameter database.
    AppContext& start(const QString& mode, const QString& site = {}) {
        // The template is the rates array alone, which lets pageBuyingPrice parse the written
        // page. The site file always disables the browser, and a case can add lines after it.
        office.writeStandardConfig(9, mode);
        office.writeSite(QStringLiteral("kiosk_browser=none\n") + site);
        writeKioskTemplate(office, "__COURSES_JSON__");
        AppContext& ctx = office.newContext();
        // Every case expects startUp to choose the kiosk path. Failures in later steps show up
        // only in runKioskStart.
        EXPECT_EQ(startUp(ctx).kind, StartDecision::Kind::Kiosk);
        return ctx;
    }
    int run(AppContext& ctx) {
        // The callback stands for the rate window. It counts its calls and records whether
        // index.html existed at the moment it ran.
        return runKioskStart(ctx, [this] {
            ++windowsShown;
            pageBeforeWindowClosed = QFileInfo::exists(kioskFile(office, QStringLiteral("index.html")));
        });
    }

    OfficeFixture office;
    int windowsShown = 0;
    bool pageBeforeWindowClosed = false;
};

TEST_F(KioskStart, OwnRatesAfterTheRateWindowIsClosed) {
    // In mode N the page shows the office's own prices, which are set before start.
    office.setPrices(QStringLiteral("EUR"), 10.5432, 11.0);
    AppContext& ctx = start(QStringLiteral("N"));
    EXPECT_EQ(run(ctx), 0);
    EXPECT_EQ(windowsShown, 1);
    EXPECT_FALSE(pageBeforeWindowClosed) << "the page is written once the window is closed";
    // In mode N the parameter handle ends up empty and the back-office handle points at param.mdb.
    // The page is therefore read from the office's own file.
    EXPECT_FALSE(ctx.handles.param) << "the parameter database is closed";
    ASSERT_TRUE(ctx.handles.backOffice);
    EXPECT_EQ(QFileInfo(ctx.handles.backOffice->path()).fileName().toLower(), QStringLiteral("param.mdb"));
    // 10.5432 comes back exactly because the page prints four decimals.
    EXPECT_EQ(pageBuyingPrice(office, QStringLiteral("EUR")), 10.5432);
    EXPECT_TRUE(office.dialogs.messages().empty());
}

// Modes L and R read a separate back-office file. No rate window is shown, the parameter database
// stays open, and EUR comes from that file.
TEST_F(KioskStart, BackOfficeRatesByDatabaseMode) {
    struct Case {
        const char* mode;
        const char* backOfficeBelowRoot;
        QString site;
    };
    const Case cases[] = {
        {"L", "Program Files/changes/changes.mdb", QString()},
        {"R", "serveur/changes/changes.mdb",
         QStringLiteral("server=SRV-CHANGE\nshare.SRV-CHANGE.changes=%1\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case gets fresh dialogs, so messages from an earlier case are not counted.
        office.dialogs = ScriptedDialogs();
        const QString local = office.root.file(QString::fromUtf8(c.backOfficeBelowRoot));
        QDir().mkpath(QFileInfo(local).path());
        // Any file from an earlier run is removed, so makeBackOffice creates a fresh one.
        QFile::remove(local);
        makeBackOffice(local, 12.3456);
        AppContext& ctx = start(QString::fromUtf8(c.mode),
                                c.site.isEmpty() ? QString() : c.site.arg(QFileInfo(local).path()));
        EXPECT_EQ(run(ctx), 0);
        EXPECT_EQ(windowsShown, 0);
        EXPECT_TRUE(ctx.handles.param) << "the parameter database stays open";
        EXPECT_EQ(pageBuyingPrice(office, QStringLiteral("EUR")), 12.3456);
        EXPECT_TRUE(office.dialogs.messages().empty());
    }
}

// Each case must end with a non-zero status and exactly one exclamation message titled with the
// back-office name. That message must also appear in the last journal line.
TEST_F(KioskStart, EveryFailureIsShownUnderTheBackOfficeName) {
    struct Case {
        const char* what;
        QString mode;
        QString site;
        bool removeTemplate;
        QString message; // the start of what the staff read
    };
    // The lower-case "l" fails like F and M, so modes are compared with their case. Messages are
    // matched only by their start, shown by the shortened texts.
    const Case cases[] = {
        {"a mode that opens no rates database",
         QStringLiteral("F"),
         {},
         false,
         QStringLiteral("Variable objet ou variable de bloc With non définie")},
        {"mode M likewise", QStringLiteral("M"), {}, false, QStringLiteral("Variable objet")},
        {"a mode compared exactly", QStringLiteral("l"), {}, false, QStringLiteral("Variable objet")},
        {"no back-office file", QStringLiteral("L"), {}, false, QStringLiteral("Fichier '")},
        {"no server for the share",
         QStringLiteral("R"),
         {},
         false,
         QStringLiteral("Aucun serveur configuré")},
        {"no template",
         QStringLiteral("N"),
         {},
         true,
         QStringLiteral("Le modèle est introuvable : ") + kFolder + QStringLiteral("modele_cours.html")},
        {"a browser that cannot start", QStringLiteral("N"), QStringLiteral("kiosk_browser=C:\\absent.exe\n"),
         false, QStringLiteral("Fichier introuvable : C:\\absent.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        office.dialogs = ScriptedDialogs();
        AppContext& ctx = start(c.mode, c.site);
        // The template is removed only after start, so startUp is unaffected and only page
        // generation fails.
        if (c.removeTemplate) QFile::remove(kioskFile(office, QStringLiteral("modele_cours.html")));
        // A page left by an earlier case is removed, so the absence check below sees only this
        // case.
        QFile::remove(kioskFile(office, QStringLiteral("index.html")));
        EXPECT_NE(run(ctx), 0);
        ASSERT_EQ(office.dialogs.messages().size(), 1u);
        const MessageRequest& shown = office.dialogs.messages().front();
        EXPECT_TRUE(shown.text.startsWith(c.message)) << shown.text.toStdString();
        EXPECT_EQ(shown.title, QStringLiteral("OBRAVEN"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        const QStringList journal = office.journalLines();
        ASSERT_FALSE(journal.isEmpty());
        EXPECT_TRUE(journal.last().contains(shown.text)) << "the failure is journalled";
        // The one case left unchecked is the browser failure in mode N with its template present,
        // where the page is not required to be absent.
        if (c.mode != QLatin1String("N") || c.removeTemplate) {
            EXPECT_FALSE(QFileInfo::exists(kioskFile(office, QStringLiteral("index.html"))));
        }
    }
}

TEST_F(KioskStart, AFailingRateWindowIsShownLikeAnyOtherFailure) {
    AppContext& ctx = start(QStringLiteral("N"));
    // The exception thrown by the window callback is caught by runKioskStart, and its text becomes
    // the message unchanged.
    const int status = runKioskStart(ctx, [] { throw std::runtime_error("fenêtre impossible"); });
    EXPECT_NE(status, 0);
    ASSERT_EQ(office.dialogs.messages().size(), 1u);
    EXPECT_EQ(office.dialogs.messages().front().text, QStringLiteral("fenêtre impossible"));
}

} // namespace
} // namespace tavorin::test
