// The back-office file going wrong under a board that copies from it every minute (layout 1, mode L):
// held by another program, deleted, cut short, replaced. Each time the board must keep its rows and
// the stored prices whole, journal what happened, show the mark, and come clean at the next good copy.
#include "reliability/support/BackOfficePeer.h"
#include "reliability/support/ReliabilityOffice.h"
#include "store/Database.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace tavorin::test {
namespace {

constexpr int kMinute = 60000;

// What the test does to the back-office file between two reloads; `peer` is the other program.
using Fault = std::function<void(ReliabilityOffice& office, BackOfficePeer& peer)>;

struct FaultCase {
    const char* name;
    Fault fault;
    const char* journalSays; // what the journal line names
    Fault mend = {};         // undoes the fault; by default a good back-office file is written again
    const char* site = "";   // more site settings
};

void cutTo(ReliabilityOffice& office, qint64 size) {
    QFile file(office.backOfficeFile());
    ASSERT_TRUE(file.resize(size));
}

void replaceWith(ReliabilityOffice& office, const QByteArray& bytes) {
    QFile::remove(office.backOfficeFile());
    office.root.write(QStringLiteral("Program Files/changes/changes.mdb"), bytes);
}

QByteArray noise(qsizetype size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed * 7) ^ (i >> 3));
    return bytes;
}

// The first bytes of a Jet file of the given version (0: Jet 3, 1: Jet 4), then pages of noise: the
// file is read by the Jet reader, not by SQLite.
QByteArray jetHeaderThenNoise(char version) {
    QByteArray bytes = noise(4096 * 8, 2);
    bytes.replace(0, 19, QByteArray("\0\1\0\0Standard Jet DB", 19));
    bytes[0x14] = version;
    return bytes;
}

void makeCoursEndless(ReliabilityOffice& office, BackOfficePeer&) {
    auto db = openDatabase(office.backOfficeFile(), {.connect = paths::backOfficeConnect});
    db->execute(QStringLiteral("drop table cours"));
    db->execute(QStringLiteral(
        "create view cours as with recursive n(i) as (select 1 union all select i + 1 from n) "
        "select 'USD' as devise, 1 as Prix_Achat, 1 as Prix_Vente, i as nombreTC, 1 as unite, "
        "'DOLLAR' as nom_dev, i as id from n"));
}

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class BackOfficeFault : public testing::TestWithParam<FaultCase> {};

TEST_P(BackOfficeFault, KeepsTheRowsJournalsAndComesCleanAtTheNextGoodCopy) {
    const FaultCase& c = GetParam();
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("L"), 1);
    office.writeSite(QStringLiteral("busy_timeout_ms=300\n") + QString::fromUtf8(c.site));
    office.makeBackOffice([](const QString& code) { return generationPrices(code, 1); });
    BackOfficePeer peer(QStringLiteral(TAVORIN_PEER), office.backOfficeFile(), paths::backOfficeConnect,
                        true);
    BoardEngine& board = office.startBoard();
    const ShownPrices good = office.shownPrices();
    ASSERT_EQ(good, expectedTexts(good, office.ctx().formats,
                                  [](const QString& code) { return generationPrices(code, 1); }));
    ASSERT_FALSE(office.marked());
    const StoredPrices stored = office.storedPrices();
    const qsizetype journaled = office.journalLines().size();

    c.fault(office, peer);
    office.clock.advance(kMinute); // the automatic reload meets the fault
    EXPECT_FALSE(board.ended());
    EXPECT_EQ(office.shownPrices(), good) << "the board keeps its last rows";
    EXPECT_EQ(office.storedPrices(), stored) << "no price half-written";
    EXPECT_TRUE(office.marked());
    const QStringList lines = office.journalSince(journaled);
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("Base OBRAVEN"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.journalSays))) << lines[0].toStdString();

    office.clock.advance(kMinute); // the same fault again: not journaled twice
    EXPECT_EQ(office.journalSince(journaled).size(), 1);
    EXPECT_TRUE(office.marked());

    if (c.mend)
        c.mend(office, peer);
    else
        office.makeBackOffice([](const QString& code) { return generationPrices(code, 2); });
    peer.writePrices({{QStringLiteral("EUR"), generationPrices(QStringLiteral("EUR"), 3).first,
                       generationPrices(QStringLiteral("EUR"), 3).second}});
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked()) << "the next clean refresh clears the mark";
    const ShownPrices now = office.shownPrices();
    EXPECT_EQ(now.at(QStringLiteral("EUR")).first,
              office.ctx().formats.money3(generationPrices(QStringLiteral("EUR"), 3).first));
    EXPECT_NE(now, good);
}

const FaultCase kFaults[] = {
    {"LockedByAnotherProgram", [](ReliabilityOffice&, BackOfficePeer& peer) { peer.lock(); }, "3045",
     [](ReliabilityOffice&, BackOfficePeer& peer) { peer.unlock(); }},
    {"Deleted", [](ReliabilityOffice& office, BackOfficePeer&) { QFile::remove(office.backOfficeFile()); },
     "3024"},
    {"CutToNothing", [](ReliabilityOffice& office, BackOfficePeer&) { cutTo(office, 0); }, "3078"},
    {"CutToItsFirstPage", [](ReliabilityOffice& office, BackOfficePeer&) { cutTo(office, 1024); }, "erreur"},
    {"CutInHalf",
     [](ReliabilityOffice& office, BackOfficePeer&) {
         cutTo(office, QFile(office.backOfficeFile()).size() / 2);
     },
     "erreur"},
    {"KeyedWithAnotherPassword",
     [](ReliabilityOffice& office, BackOfficePeer&) {
         office.makeBackOffice([](const QString& code) { return generationPrices(code, 9); },
                               QStringLiteral(";PWD=autre"));
     },
     "3031"},
    {"ReplacedByNoise",
     [](ReliabilityOffice& office, BackOfficePeer&) { replaceWith(office, noise(8192, 1)); }, "3031"},
    {"ReplacedByAJet3HeaderAndNoise",
     [](ReliabilityOffice& office, BackOfficePeer&) { replaceWith(office, jetHeaderThenNoise(0)); },
     "erreur"},
    {"ReplacedByAJet4HeaderAndNoise",
     [](ReliabilityOffice& office, BackOfficePeer&) { replaceWith(office, jetHeaderThenNoise(1)); },
     "erreur"},
    // A table that never ends: the copy is interrupted at the bound instead of holding the board.
    {"CoursAnEndlessRecursiveView", makeCoursEndless, "interrompue", {}, "statement_timeout_s=0.2\n"},
};

INSTANTIATE_TEST_SUITE_P(Faults, BackOfficeFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program that holds the file only for a moment: the copy waits for it instead of failing.
TEST(BackOfficeLock, LetGoWithinTheWaitIsNoFailure) {
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("L"), 1);
    office.writeSite(QStringLiteral("busy_timeout_ms=3000\n"));
    office.makeBackOffice([](const QString& code) { return generationPrices(code, 1); });
    BackOfficePeer peer(QStringLiteral(TAVORIN_PEER), office.backOfficeFile(), paths::backOfficeConnect,
                        true);
    office.startBoard();
    std::vector<BackOfficePeer::Price> prices;
    for (const auto& [code, texts] : office.shownPrices())
        prices.push_back({code, generationPrices(code, 2).first, generationPrices(code, 2).second});
    peer.writePrices(prices);
    peer.lockBriefly(200);
    office.clock.advance(kMinute);
    EXPECT_FALSE(office.marked());
    const ShownPrices shown = office.shownPrices();
    EXPECT_EQ(shown, expectedTexts(shown, office.ctx().formats,
                                   [](const QString& code) { return generationPrices(code, 2); }));
    EXPECT_TRUE(office.journalLines().isEmpty());
}

} // namespace
} // namespace tavorin::test
