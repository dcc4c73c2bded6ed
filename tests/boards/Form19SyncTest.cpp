// The sync steps of layout 1: the rate file (mode F) and the back-office copy (modes L and R), and
// what the board does when they fail.
#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavorin::test {
namespace {

// A keyed back-office database at `systemPath` with the office's currencies and its own prices.
void makeBackOffice(OfficeFixture& office, const QString& systemPath, const QString& connect,
                    double eurBuy = 10.5, double eurSell = 10.9) {
    const QString local = office.newContext().resolve(systemPath); // with the site's shares
    QDir().mkpath(QFileInfo(local).path());
    // The connect string keys the file, so it opens only with the same string.
    auto db = createDatabase(local, connect);
    schema::ensure(*db);
    std::vector<CurrencySeed> currencies = dirhamCurrencies();
    // Only EUR's prices are changed, so row 1 shows whether the back office's prices reached the
    // board.
    for (CurrencySeed& c : currencies)
        if (c.devise == QLatin1String("EUR")) {
            c.buy = Money::fromDouble(eurBuy);
            c.sell = Money::fromDouble(eurSell);
        }
    addCurrencies(*db, currencies, true);
}

// Reads the failure flag from the engine's dump, the one place the tests see it.
bool failing(const BoardEngine& board) {
    return board.dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool();
}

TEST(Form19Sync, RateFileLinesSetThePrices) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("F"));
    office.root.write(QStringLiteral("tavorin/cours.txt"),
                      "USD:10.55:10.85\r\n"
                      "\r\n"
                      "eur;10,60;10,90\r\n" // any case; ';' for ':'; a comma works as well
                      "XYZ:1:2\r\n"         // unknown: skipped silently
                      " GBP:1:2\n");        // codes are not trimmed: no match
    auto board = startBoard(office);
    // USD is row 2 and EUR row 1; GBP in row 3 keeps its stored 12,380 because " GBP" does not
    // match.
    EXPECT_EQ(caption(*board, "ACHAT", 2), "10,550");
    EXPECT_EQ(caption(*board, "VENTE", 2), "10,850");
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,600");
    EXPECT_EQ(caption(*board, "ACHAT", 3), "12,380");
    EXPECT_FALSE(failing(*board));
    // Unknown and unmatched codes leave no journal line.
    EXPECT_TRUE(office.journalLines().isEmpty());
}

TEST(Form19Sync, BadRateFileLinesAreSkippedJournaledAndMarked) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("F"));
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:10.55\r\nEUR:abc:11\r\nGBP:13:14\r\n");
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "9,210") << "the short line changed nothing";
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820") << "the line with no number changed nothing";
    EXPECT_EQ(caption(*board, "ACHAT", 3), "13,000") << "the good line after them was imported";
    EXPECT_TRUE(failing(*board));
    const QStringList journal = office.journalLines();
    ASSERT_EQ(journal.size(), 2);
    // Journal lines name the rate file's line number, counting from 1.
    EXPECT_TRUE(journal[0].contains(QLatin1String("ligne 1"))) << journal[0].toStdString();
    EXPECT_TRUE(journal[1].contains(QLatin1String("ligne 2")));

    // The same failures on the next refresh are not journaled again; a clean refresh clears the mark.
    board->keyDown(keys::F7);
    // The count stays at two: the same two failures were already journaled.
    EXPECT_EQ(office.journalLines().size(), 2);
    office.root.write(QStringLiteral("tavorin/cours.txt"), "GBP:13:14\r\n");
    board->keyDown(keys::F7);
    EXPECT_FALSE(failing(*board));
}

TEST(Form19Sync, UnreadableRateFileKeepsTheRows) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("F"));
    QFile::remove(office.root.file(QStringLiteral("tavorin/cours.txt")));
    auto board = startBoard(office);
    // A missing rate file leaves the stored prices, marks a failure and writes one journal line.
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820");
    EXPECT_TRUE(failing(*board));
    EXPECT_EQ(office.journalLines().size(), 1);
}

TEST(Form19Sync, BackOfficeCopyFromAKeyedFile) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("L"));
    makeBackOffice(office, paths::backOfficeLocal, paths::backOfficeConnect);
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,500");
    EXPECT_EQ(caption(*board, "VENTE", 1), "10,900");
    EXPECT_FALSE(failing(*board));
    // The back-office handle stays open after the load, so 631 can compare it with the one F7
    // opens.
    ASSERT_TRUE(office.ctx().handles.backOffice);

    // F7 opens the back office again: the handle is replaced, the new prices come through.
    Database* first = office.ctx().handles.backOffice.get();
    {
        // The price is written through a separate connection that is closed at the end of the
        // block, before F7 reads it.
        auto db = openDatabase(office.drives.resolve(paths::backOfficeLocal), {.connect = paths::backOfficeConnect});
        db->execute(QStringLiteral("update cours set Prix_Achat = ? where devise = ?"),
                    {Money::fromDouble(10.4), QStringLiteral("EUR")});
    }
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,400");
    EXPECT_NE(office.ctx().handles.backOffice.get(), first);
}

TEST(Form19Sync, ServerShareInModeR) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("R"));
    // writeSite maps server SRV01's share to a folder under the test root, so makeBackOffice and
    // the board both resolve the remote path there.
    office.writeSite(QStringLiteral("server=SRV01\nshare.SRV01.changes=") + office.root.file(QStringLiteral("share")));
    makeBackOffice(office, paths::backOfficeRemote(QStringLiteral("SRV01")), paths::backOfficeConnect, 10.3, 10.7);
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,300");
    EXPECT_FALSE(failing(*board));
}

TEST(Form19Sync, BackOfficeFailuresKeepTheLastRows) {
    struct Case {
        const char* what;
        bool create;
        QString connect;
    };
    // A missing file and a file keyed with another password both fail to open; the board keeps its
    // rows either way.
    for (const Case& c : {Case{"missing", false, {}}, Case{"another password", true, QStringLiteral(";PWD=autre")}}) {
        OfficeFixture office;
        office.writeStandardConfig(1, QStringLiteral("L"));
        if (c.create) makeBackOffice(office, paths::backOfficeLocal, c.connect);
        auto board = startBoard(office);
        EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820") << c.what;
        EXPECT_TRUE(failing(*board)) << c.what;
        ASSERT_EQ(office.journalLines().size(), 1) << c.what;
        // The journal line names the back-office base.
        EXPECT_TRUE(office.journalLines()[0].contains(QLatin1String("Base OBRAVEN")));
        office.clock.advance(30000); // the board keeps cycling
        EXPECT_FALSE(board->ended());
    }
}

TEST(Form19Sync, BackOfficeLockedByAnotherProgram) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("L"));
    // The site's short busy timeout makes the board give up on the locked file quickly.
    office.writeSite(QStringLiteral("busy_timeout_ms=50"));
    makeBackOffice(office, paths::backOfficeLocal, paths::backOfficeConnect);
    // An exclusive open stands for another program holding the file.
    auto holder = openDatabase(office.drives.resolve(paths::backOfficeLocal),
                               {.exclusive = true, .connect = paths::backOfficeConnect});
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,820");
    EXPECT_TRUE(failing(*board));
    holder.reset(); // the other program lets go: the next reload copies and clears the mark
    board->keyDown(keys::F7);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,500");
    EXPECT_FALSE(failing(*board));
}

TEST(Form19Sync, QuenloImportsTheRateFileInEveryModeAndCopiesOnceAtLoad) {
    OfficeFixture office(Edition::Quenlo);
    office.writeStandardConfig(1, QStringLiteral("L"));
    office.root.write(QStringLiteral("tavorin/cours.txt"), "USD:10.55:10.85\r\nEUR:1:2\r\n");
    makeBackOffice(office, paths::backOfficeLocal, paths::backOfficeConnect);
    // USD is deleted from the back office, so row 2 can only come from the rate file.
    openDatabase(office.drives.resolve(paths::backOfficeLocal), {.connect = paths::backOfficeConnect})
        ->execute(QStringLiteral("delete from cours where devise = 'USD'"));
    auto board = startBoard(office);
    EXPECT_EQ(caption(*board, "ACHAT", 2), "10,550") << "the rate file, whatever the mode";
    // EUR:1:2 from the rate file is overwritten by the back office's 10.5, so the rate file is
    // read first and the copy second.
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,500") << "then the back office, which covers EUR";
    {
        auto db = openDatabase(office.drives.resolve(paths::backOfficeLocal), {.connect = paths::backOfficeConnect});
        db->execute(QStringLiteral("update cours set Prix_Achat = ? where devise = ?"),
                    {Money::fromDouble(10.4), QStringLiteral("EUR")});
    }
    board->keyDown(keys::F7); // no sync step on F7
    EXPECT_EQ(caption(*board, "ACHAT", 1), "10,500");
}

} // namespace
} // namespace tavorin::test
