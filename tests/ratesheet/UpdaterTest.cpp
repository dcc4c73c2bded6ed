// The board updater: which program starts, and what a missing or foreign one leaves behind.
#include "CoursgmTestSupport.h"
#include "OutputsTestSupport.h"

#include "ratesheet/BoardFile.h"
#include "ratesheet/OutputPaths.h"
#include "ratesheet/Updater.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace tavorin::test {
namespace {

// The updater runs on its own: wait for what it leaves, up to a generous limit.
bool waitForFile(const QString& localPath) {
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QFileInfo(localPath).size() > 0) return true;
        QThread::msleep(20);
    }
    return false;
}

bool journalSays(const OfficeFixture& office, const QString& text) {
    for (const QString& line : office.journalLines())
        if (line.contains(text)) return true;
    return false;
}

TEST(Updater, IsTheBackOfficeProgramWithoutArgumentsUnlessTheSiteNamesACommand) {
    OutputOffice o(Edition::Velmora);
    UpdaterLaunch launch = updaterLaunch(o.ctx());
    EXPECT_EQ(launch.program, o.local(paths::updater));
    EXPECT_TRUE(launch.arguments.isEmpty());
    EXPECT_EQ(launch.workingFolder, o.local(QStringLiteral("C:\\Program Files\\changes\\devises")));
    EXPECT_FALSE(launch.fromSite);

    o.office.writeSite(
        QStringLiteral("updater_command = \"C:\\outils\\maj tab.sh\" --board C:\\cours.ini\n"));
    o.restart();
    launch = updaterLaunch(o.ctx());
    EXPECT_TRUE(launch.fromSite);
    EXPECT_EQ(launch.program, o.local(QStringLiteral("C:\\outils\\maj tab.sh")));
    EXPECT_EQ(launch.arguments, (QStringList{QStringLiteral("--board"), QStringLiteral("C:\\cours.ini")}));

    o.office.writeSite(QStringLiteral("updater_command=true\n"));
    o.restart();
    launch = updaterLaunch(o.ctx());
    EXPECT_EQ(launch.program, QStringLiteral("true")) << "a bare name is looked up on the PATH";
    EXPECT_TRUE(launch.workingFolder.isEmpty());
}

// "Envoyer au tableau" of the full build's dirham window starts the updater once the whole file is in
// place: the stand-in copies the file it finds into its marker.
TEST(Updater, StartedAfterTheBoardFileIsWritten) {
    OutputOffice o(Edition::Velmora);
    o.keepOnly({{"EUR", "10,699", "11,025"}, {"USD", "9,855", "10,105"}});
    o.office.root.write(QStringLiteral("outils/maj_tab.sh"),
                        "#!/bin/sh\ncat \"$1\" > \"$2.tmp\" && mv \"$2.tmp\" \"$2\"\n");
    QFile::setPermissions(o.office.root.file(QStringLiteral("outils/maj_tab.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    o.office.writeSite(QStringLiteral("updater_command=/bin/sh \"%1\" \"%2\" \"%3\"\n")
                           .arg(o.office.root.file(QStringLiteral("outils/maj_tab.sh")),
                                o.local(paths::boardFile), o.office.root.file(QStringLiteral("marker"))));
    o.restart();

    EXPECT_TRUE(writeBoardFile(o.ctx(), SheetWindow::Dirham));

    ASSERT_TRUE(waitForFile(o.office.root.file(QStringLiteral("marker")))) << "the updater did not run";
    QFile marker(o.office.root.file(QStringLiteral("marker")));
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(marker.readAll(), QByteArray("EUR:10.699:11.025\r\nUSD:9.855:10.105\r\n"));
    EXPECT_TRUE(o.office.journalLines().isEmpty())
        << o.office.journalLines().join(QLatin1Char('\n')).toStdString();
}

// Neither a missing updater nor one that is no program of this machine is told to the staff; the
// journal keeps both.
TEST(Updater, ThatIsMissingOrCannotStartIsJournaledOnly) {
    OutputOffice o(Edition::Velmora);
    startUpdater(o.ctx());
    EXPECT_TRUE(journalSays(o.office, QStringLiteral("programme absent : ") + paths::updater));

    o.office.root.write(QStringLiteral("Program Files/changes/devises/maj_tab.exe"), "MZ\x90");
    QFile::setPermissions(o.local(paths::updater), QFile::ReadOwner | QFile::WriteOwner);
    startUpdater(o.ctx());
    EXPECT_TRUE(journalSays(o.office, paths::updater + QStringLiteral(" n'a pas démarré")));

    o.office.writeSite(QStringLiteral("updater_command=no-such-updater-program\n"));
    o.restart();
    startUpdater(o.ctx());
    EXPECT_TRUE(journalSays(o.office, QStringLiteral("no-such-updater-program n'a pas démarré")));
    EXPECT_TRUE(o.office.dialogs.messages().empty());
}

// "Envoyer au tableau" pressed by the staff says what it did: the file sent, the updater that did not
// start (named), or that there is no rate file to send to. The loadings' own sending says nothing more.
TEST(Updater, TheSendButtonSaysWhatItDid) {
    const struct {
        const char* name;
        Edition edition;
        const char* site;
        bool noRateFile;
        const char* said;
    } cases[] = {
        {"updater started", Edition::Velmora, "updater_command=true\n", false,
         "Cours envoyés au tableau : C:\\cours.ini"},
        {"updater missing", Edition::Velmora, "", false,
         "Cours écrits dans C:\\cours.ini, mais le programme de mise à jour du tableau n'a pas démarré "
         "(programme absent : C:\\Program Files\\changes\\devises\\maj_tab.exe)."},
        {"compact build, rate file", Edition::Quenlo, "", false, "Cours envoyés au tableau : C:\\tavorin\\cours.txt"},
        {"compact build, no rate file", Edition::Quenlo, "", true,
         "Aucun fichier de cours n'est indiqué en ligne 2 de config.ini : rien n'a été envoyé au tableau."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoursgmOffice o(c.edition);
        o.office.writeSite(QString::fromUtf8(c.site));
        if (c.noRateFile)
            o.office.writeConfig({QStringLiteral("BUREAU TEST"), QString(), QStringLiteral("C:\\tavorin\\drapeaux\\"),
                                  QStringLiteral("Modele 1"), QStringLiteral("C:\\tavorin\\drapeaux\\grands\\"),
                                  QStringLiteral("N")});
        o.start();
        const std::size_t before = o.office.dialogs.messages().size();
        o.w().sendToBoardAndSay();
        ASSERT_EQ(o.office.dialogs.messages().size(), before + 1);
        EXPECT_EQ(o.office.dialogs.messages().back().text, QString::fromUtf8(c.said));

        // After a loading, the same file goes out without a word of its own.
        o.w().sendToBoard();
        EXPECT_EQ(o.office.dialogs.messages().size(), before + 1);
    }
}

} // namespace
} // namespace tavorin::test
