// The board file of the rate windows: its lines, where each window and build writes it, and what a
// failure leaves behind.
#include "OutputsTestSupport.h"

#include "ratesheet/BoardFile.h"
#include "ratesheet/Coursgm.h"
#include "ratesheet/OutputPaths.h"

#include <QDir>

namespace tavorin::test {
namespace {

const QString kRateFile = QStringLiteral("C:\\tavorin\\cours.txt"); // line 2 of the fixture's config

const std::vector<OutputOffice::Prices> kEurUsd = {{"EUR", "10,699", "11,025"}, {"USD", "9,855", "10,105"}};
const QByteArray kEurUsdLines = "EUR:10.699:11.025\r\nUSD:9.855:10.105\r\n";

bool journalSays(const OfficeFixture& office, const char* text) {
    for (const QString& line : office.journalLines())
        if (line.contains(QString::fromUtf8(text))) return true;
    return false;
}

// Where each window of each build writes, whether the old file goes first, and whether the updater
// is started (the fixture's machine has none, which only the journal tells).
struct Destination {
    const char* name;
    Edition edition;
    SheetWindow window;
    QString path;
    bool startsUpdater;
};

void PrintTo(const Destination& c, std::ostream* os) {
    *os << c.name;
}

class BoardFileDestination : public testing::TestWithParam<Destination> {};

TEST_P(BoardFileDestination, HoldsTheClientPricesOfEveryCurrencyButTheNationalOne) {
    const Destination& d = GetParam();
    OutputOffice o(d.edition, d.window);
    o.keepOnly(kEurUsd);
    o.office.root.write(QStringLiteral("cours.ini"), "OLD:1.000:2.000\r\nGBP:3.000:4.000\r\n");
    o.office.root.write(QStringLiteral("tavorin/cours.txt"), "OLD:1.000:2.000\r\nGBP:3.000:4.000\r\n");

    EXPECT_TRUE(writeBoardFile(o.ctx(), d.window));

    EXPECT_EQ(o.bytesOf(d.path), kEurUsdLines);
    const QString other = d.path == paths::boardFile ? kRateFile : paths::boardFile;
    EXPECT_EQ(o.bytesOf(other), QByteArray("OLD:1.000:2.000\r\nGBP:3.000:4.000\r\n")) << "the other file";
    EXPECT_EQ(journalSays(o.office, "maj_tab.exe"), d.startsUpdater);
    EXPECT_TRUE(o.office.dialogs.messages().empty())
        << o.office.dialogs.log().join(QLatin1Char('\n')).toStdString();
    // Written beside the target and renamed over it: no temporary file is left.
    const QStringList left = QDir(QFileInfo(o.local(d.path)).path()).entryList(QDir::Files);
    for (const QString& name : left)
        EXPECT_FALSE(name.startsWith(QLatin1String("cours.ini.")) ||
                     name.startsWith(QLatin1String("cours.txt.")))
            << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WindowsAndBuilds, BoardFileDestination,
    testing::Values(Destination{"DirhamFull", Edition::Velmora, SheetWindow::Dirham, paths::boardFile, true},
                    Destination{"DirhamCompact", Edition::Quenlo, SheetWindow::Dirham, kRateFile, false},
                    Destination{"DinarFull", Edition::Velmora, SheetWindow::Dinar, paths::boardFile, false},
                    Destination{"DinarCompact", Edition::Quenlo, SheetWindow::Dinar, paths::boardFile,
                                false}),
    [](const testing::TestParamInfo<Destination>& info) { return std::string(info.param.name); });

TEST(BoardFile, AnEmptyTableGivesAnEmptyFileAndStillStartsTheUpdater) {
    OutputOffice o(Edition::Velmora);
    o.keepOnly({});
    o.office.root.write(QStringLiteral("cours.ini"), "EUR:1.000:2.000\r\n");
    EXPECT_TRUE(writeBoardFile(o.ctx(), SheetWindow::Dirham));
    EXPECT_TRUE(o.exists(paths::boardFile));
    EXPECT_EQ(o.bytesOf(paths::boardFile), QByteArray());
    EXPECT_TRUE(journalSays(o.office, "programme absent : C:\\Program Files\\changes\\devises\\maj_tab.exe"));
    EXPECT_TRUE(o.office.dialogs.messages().empty()) << "a missing updater is not told to the staff";
}

// The prices take the decimal point whatever the office's separator (a ":" or ";" would cut the board's
// fields); a price that is not there leaves its part empty, and the file is in the system's code page.
TEST(BoardFile, LinesWhateverTheSeparatorAndWithMissingPrices) {
    for (const char* site : {"", "decimal_separator=.\n", "decimal_separator=:\n", "decimal_separator=;\n"}) {
        SCOPED_TRACE(site);
        OutputOffice o(Edition::Velmora, SheetWindow::Dinar);
        o.office.writeSite(QString::fromLatin1(site));
        o.restart();
        o.keepOnly({{"EUR", "3,4", "3,5"}, {"USD", "2,8975", "2,9584"}, {"GBP", "0", "0"}});
        o.param().execute(QStringLiteral("update cours set Prix_Achat=NULL where devise='GBP'"));
        o.param().execute(QStringLiteral("update cours set Prix_Vente='?' where devise='GBP'"));
        o.param().execute(QStringLiteral("update cours set devise=? where devise='USD'"),
                          {QStringLiteral("DÉM")});
        ASSERT_TRUE(writeBoardFile(o.ctx(), SheetWindow::Dinar));
        // Halves of the fourth decimal round away from zero, as "0.000" does.
        EXPECT_EQ(o.bytesOf(paths::boardFile),
                  QByteArray("EUR:3.400:3.500\r\nD\xC9M:2.898:2.958\r\nGBP::\r\n"));
    }
}

TEST(BoardFile, RowsThatCannotBeReadLeaveTheOldFileAndAreTold) {
    OutputOffice o(Edition::Velmora);
    o.office.root.write(QStringLiteral("cours.ini"), "EUR:1.000:2.000\r\n");
    o.ctx().handles.closeParam();
    EXPECT_FALSE(writeBoardFile(o.ctx(), SheetWindow::Dirham));
    EXPECT_EQ(o.bytesOf(paths::boardFile), QByteArray("EUR:1.000:2.000\r\n"));
    ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
    EXPECT_TRUE(o.office.dialogs.messages()[0].text.startsWith(QStringLiteral(
        "Les cours n'ont pas pu être lus : le fichier du tableau C:\\cours.ini n'a pas été écrit.")));
    EXPECT_TRUE(journalSays(o.office, "fichier du tableau"));
}

// A file that cannot be written (here a folder stands where it goes) is told; the dinar window leaves
// what was there.
TEST(BoardFile, AFileThatCannotBeWrittenIsTold) {
    OutputOffice o(Edition::Quenlo, SheetWindow::Dinar);
    ASSERT_TRUE(QDir().mkpath(o.local(paths::boardFile)));
    EXPECT_FALSE(writeBoardFile(o.ctx(), SheetWindow::Dinar));
    EXPECT_TRUE(QFileInfo(o.local(paths::boardFile)).isDir());
    ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
    EXPECT_EQ(o.office.dialogs.messages()[0].text,
              QStringLiteral("Le fichier du tableau C:\\cours.ini n'a pas pu être écrit."));
    EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Exclamation);
}

TEST(BoardFile, TheCompactDirhamWindowWithoutARateFileWritesNothingAndSaysNothing) {
    OutputOffice o(Edition::Quenlo);
    o.ctx().settings.rateFile.clear();
    EXPECT_FALSE(writeBoardFile(o.ctx(), SheetWindow::Dirham));
    EXPECT_FALSE(o.exists(paths::boardFile));
    EXPECT_TRUE(o.office.dialogs.messages().empty());
    EXPECT_TRUE(journalSays(o.office, "ligne 2"));
}

// The compact build's manual import of Bank Al-Maghrib's file stores new prices and then writes the
// rate file the boards read; the full build's import leaves the board file alone.
TEST(BoardFile, TheCompactBuildsImportWritesTheRateFile) {
    for (Edition edition : {Edition::Quenlo, Edition::Velmora}) {
        SCOPED_TRACE(editionName(edition).toStdString());
        OutputOffice o(edition);
        o.keepOnly({{"EUR", "1", "2"}, {"USD", "9,855", "10,105"}});
        o.office.root.write(QStringLiteral("bam.csv"),
                            "Devise;Achat;Vente\nBillets\n\"1 EURO\";10,8123;10,9125\n");
        o.office.dialogs.queueFile(o.office.root.file(QStringLiteral("bam.csv")));
        Coursgm window(o.ctx());
        window.load();
        window.importBam();
        if (edition == Edition::Quenlo)
            EXPECT_EQ(o.bytesOf(kRateFile), QByteArray("EUR:10.862:10.862\r\nUSD:9.855:10.105\r\n"));
        else
            EXPECT_EQ(o.bytesOf(kRateFile), QByteArray()) << "the fixture's empty rate file";
        EXPECT_FALSE(o.exists(paths::boardFile));
    }
}

} // namespace
} // namespace tavorin::test
