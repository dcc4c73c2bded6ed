// The history's CSV as other programs read it: amounts with their four decimals as stored, whatever
// their size or sign, and an export that says when its file could not be written.
#include "history/HistoryExport.h"
#include "history/HistoryText.h"
#include "history/PriceChange.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace tavorin::test {
namespace {

// Each raw value counts ten-thousandths, so 1 is 0.0001, 108123 is 10.8123 and -108120 keeps its
// last zero as -10.8120; the two int64 limits check that the widest stored amounts are written
// digit for digit.
TEST(HistoryCsv, AmountsAreWrittenAsStoredWithFourDecimals) {
    const struct {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {0, "0.0000"},
        {1, "0.0001"},
        {-1, "-0.0001"},
        {108123, "10.8123"},
        {-108120, "-10.8120"},
        {10'000'000'000, "1000000.0000"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        const Money m = Money::fromRaw(c.raw);
        // Without a parsed time the stored text is written, its T turned into a space; the empty
        // new buy between two copies of the amount becomes an empty field between two commas.
        const HistoryRow row{{}, QStringLiteral("2026-12-13T09:15:00"), QStringLiteral("EUR"), m, std::nullopt,
                             m, m, QStringLiteral("fichier")};
        const QString expected =
            QStringLiteral("2026-12-13 09:15:00,EUR,%1,,%1,%1,fichier\r\n").arg(QLatin1String(c.text));
        EXPECT_EQ(historyCsvLine(row), expected) << c.raw;
        // The program's own formatting of an amount says the same.
        EXPECT_EQ(m.format(4, QLatin1Char('.')), QLatin1String(c.text)) << c.raw;
    }
}

TEST(HistoryCsv, TextFieldsAndTimesOfAnotherFormAreQuotedOrConverted) {
    // A parsed time wins over a stored text of another form, so "02/01/2026 03:04:05" is written
    // as 2026-01-02 03:04:05; the code holding a quote and a comma is quoted with its quote
    // doubled, and the accented source is written as it is.
    const HistoryRow row{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("02/01/2026 03:04:05"),
                         QStringLiteral("E\"U,R"), Money::fromDouble(1), Money::fromDouble(2), std::nullopt,
                         std::nullopt, QStringLiteral("saisie é")};
    EXPECT_EQ(historyCsvLine(row), QStringLiteral("2026-01-02 03:04:05,\"E\"\"U,R\",1.0000,2.0000,,,saisie é\r\n"));
}

// A device that takes `room` bytes, then refuses every write, as a full disk does.
class FullDevice : public QIODevice {
public:
    // The device is opened at construction so the export can write to it at once; room_ counts
    // down what is left and taken keeps every accepted byte.
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }
    QByteArray taken;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // A write larger than what is left is refused whole, not cut short, so taken never holds
        // more than the room given.
        if (size > room_) return -1;
        room_ -= size;
        taken.append(data, size);
        return size;
    }

private:
    qint64 room_;
};

class HistoryExport : public ::testing::Test {
protected:
    HistoryExport() {
        db = createDatabase(dir.filePath(QStringLiteral("PARAM.mdb")));
        schema::ensure(*db);
        // All 4320 inserts go in one transaction; minute m has code C(m mod 7) and raw prices
        // 100000+m, 100001+m, 101000+m and 101001+m.
        db->beginTransaction();
        // Three days of a change a minute: more than one block of the export.
        for (int minute = 0; minute < 3 * 1440; ++minute)
            db->execute(QStringLiteral("INSERT INTO cours_history VALUES (?, ?, ?, ?, ?, ?, 'marché')"),
                        {historyTime(QDateTime(QDate(2026, 3, 1), QTime(0, 0)).addSecs(60LL * minute)),
                         QStringLiteral("C%1").arg(minute % 7), std::int64_t(100000 + minute),
                         std::int64_t(100001 + minute), std::int64_t(101000 + minute),
                         std::int64_t(101001 + minute)});
        db->commit();
    }

    // dir is declared before db, so the directory exists before the database file is made in it
    // and is removed only after db has been destroyed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(HistoryExport, WritesTheDaysAskedLineForLineAsTheCsvOfTheirRows) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The same date as both bounds asks for one whole day, 2 March, minutes 1440 to 2879.
    ASSERT_TRUE(writeHistoryCsv(*db, QDate(2026, 3, 2), QDate(2026, 3, 2), out));
    const std::vector<HistoryRow> day = historyBetween(*db, QDate(2026, 3, 2), QDate(2026, 3, 2));
    ASSERT_EQ(day.size(), 1440u);
    EXPECT_EQ(QString::fromUtf8(out.data()), historyCsv(day));
    // The last line is minute 2879: 2879 mod 7 is 2, so code C2, and its buy is 100000+2879 =
    // 102879, written 10.2879.
    EXPECT_TRUE(out.data().endsWith("2026-03-02 23:59:00,C2,10.2879,10.2880,10.3879,10.3880,marché\r\n"));
}

TEST_F(HistoryExport, AWriteRefusedIsAFailedExport) {
    // With no bounds the export takes all 4320 lines of about sixty bytes each, more than any of
    // these rooms, so every run meets a refused write, the first one at once when room is 0.
    for (const qint64 room : {0LL, 100LL, 70'000LL}) {
        FullDevice out(room);
        EXPECT_FALSE(writeHistoryCsv(*db, std::nullopt, std::nullopt, out)) << room;
        EXPECT_LE(out.taken.size(), room);
    }
}

} // namespace
} // namespace tavorin::test
