/*
 * Tests the price history: each change of a currency's prices, whether it comes from a rate file
 * through importRateFile or from a row edited inside a PriceChange, writes its history row in the
 * same step, and a refused row or a move held by the site's max_move_percent writes nothing at
 * all. The fixture sets EUR and USD prices and starts the office, and start() reruns startUp on a
 * new site text, which is how max_move_percent and history_days take effect and when the pruning
 * and the rebuilding of the history's own records happen. The rows are read back through
 * historyBetween, forEachChange, pricesAtClose and the text and CSV formatters. Their times are
 * checked against the fixture's clock.
 */
#include "history/PriceHistory.h"
#include "history/HistoryPruning.h"
#include "boards/SyncSteps.h"
#include "history/HistoryText.h"
#include "history/PriceChange.h"
#include "startup/StartProcedure.h"
#include "store/DbError.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// A dirham office started on its parameter database, writing prices the way the boards do.
class PriceHistoryTest : public ::testing::Test {
protected:
    // These are the prices every test measures its moves from; USD's are repeated unchanged by
    // several files below.
    PriceHistoryTest() {
        office.setPrices(QStringLiteral("EUR"), 10.82, 11.0);
        office.setPrices(QStringLiteral("USD"), 9.9, 10.1);
        start();
    }

    // The site text is written before a fresh context is made and started, so each start runs on
    // the settings it was given.
    void start(const QString& site = {}) {
        office.writeSite(site);
        office.newContext();
        startUp(office.ctx());
    }

    // Imports a rate file of these lines as the board would, under the site's guard.
    StepFailures importLines(const QString& lines) {
        // Lines are CODE:buy:sell with CRLF; the file goes under the fixture's root and is reached
        // through its drive mapping from the C: path.
        office.root.write(QStringLiteral("tavorin/cours.txt"), lines.toLatin1());
        // The stamp's source "fichier" is what changesBy later filters on.
        return importRateFile(office.param(), office.drives.resolve(QStringLiteral("C:\\tavorin\\cours.txt")),
                              QStringLiteral("C:\\tavorin\\cours.txt"),
                              office.ctx().priceStamp(QStringLiteral("fichier")));
    }

    // Reads both client prices of one currency from a snapshot; the currency must have a row and
    // both prices a value.
    std::pair<Money, Money> prices(const QString& code) {
        auto rs = office.param().openRecordset(QStringLiteral("select * from cours where devise=?"), {code},
                                               RecordsetKind::Snapshot);
        return {*rs->value(QStringLiteral("Prix_Achat")).toMoney(),
                *rs->value(QStringLiteral("Prix_Vente")).toMoney()};
    }

    // The history also holds rows written under other sources by the fixture, the demo prices
    // among them; keeping one source leaves only this test's changes.
    std::vector<HistoryRow> changesBy(const QString& source) {
        std::vector<HistoryRow> rows;
        for (HistoryRow& r : historyBetween(office.param(), std::nullopt, std::nullopt))
            if (r.source == source) rows.push_back(r);
        return rows;
    }

    OfficeFixture office;
};

TEST_F(PriceHistoryTest, AChangeWritesItsHistoryRowAndSourceInTheSameStep) {
    // Advancing the clock by a minute gives the import a time of its own, which the row's time and
    // oldestPriceTime are then compared with.
    office.clock.advance(60'000);
    ASSERT_TRUE(importLines(QStringLiteral("EUR:10.9:11.1\r\nUSD:9.9:10.1\r\n")).ok());
    const std::vector<HistoryRow> rows = changesBy(QStringLiteral("fichier"));
    ASSERT_EQ(rows.size(), 1u) << "USD did not change: no history row";
    EXPECT_EQ(rows[0].code, QStringLiteral("EUR"));
    EXPECT_EQ(rows[0].oldBuy, Money::fromDouble(10.82));
    EXPECT_EQ(rows[0].newBuy, Money::fromDouble(10.9));
    EXPECT_EQ(rows[0].oldSell, Money::fromDouble(11.0));
    EXPECT_EQ(rows[0].newSell, Money::fromDouble(11.1));
    EXPECT_EQ(rows[0].time, office.clock.now());
    // Both currencies were written, so both carry the file's time, the unchanged one too.
    EXPECT_EQ(oldestPriceTime(office.param(), {QStringLiteral("EUR"), QStringLiteral("USD")}),
              office.clock.now());
}

TEST_F(PriceHistoryTest, AHistoryRowThatCannotBeWrittenLeavesThePriceAsItWas) {
    // The history refuses USD's row, after EUR's price and row were written in the same step.
    office.param().execute(QStringLiteral("DROP TABLE cours_history"));
    office.param().execute(
        QStringLiteral("CREATE TABLE cours_history (time TEXT, devise TEXT COLLATE NOCASE CHECK (devise <> "
                       "'USD'), old_buy CURRENCY, "
                       "new_buy CURRENCY, old_sell CURRENCY, new_sell CURRENCY, source TEXT)"));
    // EUR's price and row are written before USD's row breaks the CHECK, so the DbError must undo
    // EUR's step as well.
    EXPECT_THROW(importLines(QStringLiteral("EUR:10.9:11.1\r\nUSD:9.5:9.7\r\n")), DbError);
    EXPECT_EQ(prices(QStringLiteral("EUR")), std::pair(Money::fromDouble(10.82), Money::fromDouble(11.0)));
    EXPECT_EQ(prices(QStringLiteral("USD")), std::pair(Money::fromDouble(9.9), Money::fromDouble(10.1)));
    // Even the demo rows are gone here, because the table was dropped and made again empty.
    EXPECT_TRUE(historyBetween(office.param(), std::nullopt, std::nullopt).empty());
}

TEST_F(PriceHistoryTest, AHeldMoveWritesNothingOfTheRefreshAndSaysWhy) {
    // With a 20 percent limit, EUR's 10.82 to 108.2 is +900 % and USD's 9.9 to 5 is about -49 %;
    // in each file the other currency's line is within the limit, yet it is not written either.
    start(QStringLiteral("max_move_percent=20\n"));
    struct Case {
        const char* lines;
        const char* why;
    } cases[] = {
        {"USD:9.95:10.15\r\nEUR:108.2:110\r\n", "EUR : 10,820 → 108,200 (+900 %)"},
        {"EUR:10.9:11.1\r\nUSD:5:10.1\r\n", "USD : 9,900 → 5,000 (-49 %)"},
    };
    for (const Case& c : cases) {
        const StepFailures result = importLines(QString::fromUtf8(c.lines));
        // Only the one currency beyond the limit is named: the reasons list takes one line per
        // held move.
        ASSERT_EQ(result.reasons.size(), 1) << c.lines;
        EXPECT_EQ(result.reasons[0],
                  QStringLiteral("variation retenue, rien d'écrit : ") + QString::fromUtf8(c.why));
        EXPECT_EQ(prices(QStringLiteral("EUR")),
                  std::pair(Money::fromDouble(10.82), Money::fromDouble(11.0)));
        EXPECT_EQ(prices(QStringLiteral("USD")), std::pair(Money::fromDouble(9.9), Money::fromDouble(10.1)));
        EXPECT_TRUE(changesBy(QStringLiteral("fichier")).empty());
    }
    // Within the limit the file is written.
    EXPECT_TRUE(importLines(QStringLiteral("EUR:12:12.5\r\n")).ok());
    EXPECT_EQ(prices(QStringLiteral("EUR")).first, Money::fromDouble(12));
}

// The guard's limit is inclusive, and a price another program stored as a floating-point number is
// judged by its value like any other.
TEST_F(PriceHistoryTest, AMoveIsJudgedAtItsLimitWhateverFormTheOldPriceWasStoredIn) {
    // 10.82 × 1.2 = 12.984 and 10.82 × 0.8 = 8.656 are exactly at the limit and pass; 12.9841 is
    // one ten-thousandth beyond and is held.
    start(QStringLiteral("max_move_percent=20\n"));
    struct Case {
        const char* name;
        double realStored; // 0: stored as the program stores money
        const char* lines;
        bool held;
    } cases[] = {
        {"exactly the limit", 0, "EUR:12.984:13\r\n", false},
        {"a ten-thousandth beyond", 0, "EUR:12.9841:13\r\n", true},
        {"the same fall", 0, "EUR:8.656:11\r\n", false},
        {"stored as real, within", 10.82, "EUR:10.9:11\r\n", false},
        {"stored as real, beyond", 10.82, "EUR:108.2:110\r\n", true},
        // Close to the new price's stored number, yet ten thousand times its value.
        {"stored as real, far above", 100000.5, "EUR:10:11\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero realStored selects the Money form; any other value is stored as a floating-point
        // number.
        const auto priceWas = c.realStored ? FieldValue(c.realStored) : FieldValue(Money::fromDouble(10.82));
        office.param().execute(
            QStringLiteral("update cours set Prix_Achat=?, Prix_Vente=? where devise='EUR'"),
            {priceWas, Money::fromDouble(11.0)});
        // The price is read after the stored form is set, so comparing with it afterwards tells
        // whether the import wrote.
        const Money before = prices(QStringLiteral("EUR")).first;
        const StepFailures result = importLines(QString::fromLatin1(c.lines));
        EXPECT_EQ(result.ok(), !c.held) << result.reasons.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(prices(QStringLiteral("EUR")).first == before, c.held);
    }
}

TEST_F(PriceHistoryTest, TheStaffAreAskedAndNoWritesNothing) {
    start(QStringLiteral("max_move_percent=50\n"));
    // Each round starts from the same EUR price, because a "no" writes nothing and the "yes" round
    // comes last.
    for (const bool yes : {false, true}) {
        QStringList asked;
        bool written = false;
        {
            PriceChange change(office.param(), office.ctx().priceStamp(QStringLiteral("saisie")));
            // The edit goes through the recordset on the same connection, inside the change opened
            // above, like a staff member's entry.
            auto row = office.param().openRecordset(QStringLiteral("select * from cours where devise='EUR'"));
            row->edit();
            row->setValue(QStringLiteral("Prix_Achat"), Money::fromDouble(108.2));
            row->setValue(QStringLiteral("Prix_Vente"), Money::fromDouble(110));
            row->update();
            row->close();
            // The question is asked once for each held move; its answer decides whether the step
            // is committed.
            written = change.commitIfConfirmed([&](const QString& question) {
                asked << question;
                return yes;
            });
        } // a change left without commit is rolled back
        EXPECT_EQ(written, yes);
        // The question is asked, and asked once, whatever the answer.
        EXPECT_EQ(asked,
                  QStringList{QStringLiteral("EUR : 10,820 → 108,200 (+900 %). Enregistrer quand même ?")});
        EXPECT_EQ(prices(QStringLiteral("EUR")).first, Money::fromDouble(yes ? 108.2 : 10.82));
        EXPECT_EQ(changesBy(QStringLiteral("saisie")).size(), yes ? 1u : 0u);
    }
}

// Three imports on 14, 15 and 16 December raise EUR's buy from 10.9 to 11.0 to 11.2, and the
// queries below are checked against those days.
TEST_F(PriceHistoryTest, TheHistoryIsFilteredByDayExportedAndPricedAtADaysClose) {
    const QDate day(2026, 12, 14);
    const std::pair<int, double> writes[] = {{0, 10.9}, {1, 11.0}, {2, 11.2}}; // days after `day`, EUR buy
    for (const auto& [after, buy] : writes) {
        // The clock moves one day before each write but the first, so `after` ends up naming the
        // day after `day`.
        office.clock.advance(24 * 3600 * 1000LL * (after ? 1 : 0));
        ASSERT_TRUE(importLines(QStringLiteral("EUR:%1:12\r\n").arg(buy)).ok());
    }
    // Collects the new buys of this test's rows between two inclusive dates; an empty bound leaves
    // that side open.
    const auto on = [&](std::optional<QDate> from, std::optional<QDate> to) {
        std::vector<double> buys;
        for (const HistoryRow& r : historyBetween(office.param(), from, to))
            if (r.source == QLatin1String("fichier")) buys.push_back(r.newBuy->toDouble());
        return buys;
    };
    EXPECT_EQ(on(day.addDays(1), day.addDays(1)), std::vector<double>{11.0});
    EXPECT_EQ(on(day.addDays(1), std::nullopt), (std::vector<double>{11.0, 11.2}));
    EXPECT_EQ(on(std::nullopt, day), std::vector<double>{10.9});

    // At the close of the 15th the price in force is that day's last change, 11.0, not the later
    // 11.2.
    const std::vector<PriceInForce> close = pricesAtClose(office.param(), day.addDays(1));
    const auto eur =
        std::find_if(close.begin(), close.end(), [](const PriceInForce& p) { return p.code == "EUR"; });
    ASSERT_NE(eur, close.end());
    EXPECT_EQ(eur->buy, Money::fromDouble(11.0));

    // Read as a stream without the local times, the lines are the same.
    QString streamed, streamedCsv = historyCsvHeading();
    // With RowTimes::AsStored no time is parsed, so both formatters must fall back to the stored
    // text; returning true keeps the stream going.
    forEachChange(
        office.param(), std::nullopt, std::nullopt,
        [&](const HistoryRow& r) {
            EXPECT_FALSE(r.time.isValid());
            streamed += historyLine(r, QLatin1Char(','));
            streamedCsv += historyCsvLine(r);
            return true;
        },
        RowTimes::AsStored);
    const std::vector<HistoryRow> all = historyBetween(office.param(), std::nullopt, std::nullopt);
    EXPECT_EQ(streamed, historyText(all, QLatin1Char(',')));
    EXPECT_EQ(streamedCsv, historyCsv(all));
    // The text form shows the time as dd/MM/yyyy and amounts with a decimal comma and three
    // decimals.
    EXPECT_TRUE(streamed.contains(QStringLiteral("16/12/2026 09:00:00  EUR  achat 11,000 → 11,200")))
        << streamed.toStdString();

    const std::vector<HistoryRow> rows = historyBetween(office.param(), day.addDays(2), day.addDays(2));
    // The CSV heading comes first, then the one row of the 16th with four decimals.
    EXPECT_EQ(historyCsv(rows),
              QStringLiteral("time,devise,old_buy,new_buy,old_sell,new_sell,source\r\n"
                             "2026-12-16 09:00:00,EUR,11.0000,11.2000,12.0000,12.0000,fichier\r\n"));
}

// history_days=30: the changes older than thirty days go, but for each currency its last change before
// the cut, so every day's prices from the cut on read the same as before the pruning.
TEST_F(PriceHistoryTest, PruningKeepsEachCurrencysLastChangeBeforeTheCut) {
    const qint64 day = 24 * 3600 * 1000LL;
    // The imports come on days 0, 10, 20, 45 and 70, so the cut 30 days before day 70 is day 40:
    // EUR's 11.1 of day 20 and USD's 9.95 of day 0 are the last changes before it.
    const std::pair<int, const char*> writes[] = {
        {0, "EUR:10.9:11\r\nUSD:9.95:10.15\r\n"}, {10, "EUR:11:11.2\r\n"}, {20, "EUR:11.1:11.3\r\n"},
        {45, "USD:10:10.2\r\n"},                   {70, "EUR:11.2:11.4\r\n"},
    };
    int at = 0;
    for (const auto& [when, lines] : writes) {
        // The clock moves by the gap since the previous write, not by the day number itself.
        office.clock.advance((when - at) * day);
        at = when;
        ASSERT_TRUE(importLines(QString::fromLatin1(lines)).ok()) << lines;
    }
    const QDateTime now = office.clock.now();
    const QDate firstDay = now.addDays(-30).date();
    // The prices at each day's close from the cut to today are taken before the pruning, to be
    // compared with those read after it.
    std::vector<std::vector<PriceInForce>> before;
    for (QDate d = firstDay; d <= now.date(); d = d.addDays(1))
        before.push_back(pricesAtClose(office.param(), d));

    start(QStringLiteral("history_days=30\n"));

    std::vector<std::pair<QString, double>> kept;
    for (const HistoryRow& r : historyBetween(office.param(), std::nullopt, std::nullopt))
        if (r.code == QLatin1String("EUR") || r.code == QLatin1String("USD"))
            kept.emplace_back(r.code, r.newBuy->toDouble());
    // EUR's change of day 20 and USD's of day 0 still say what was in force on day 40; the rows before
    // them, the demo prices among them, are gone.
    EXPECT_EQ(kept, (std::vector<std::pair<QString, double>>{
                        {QStringLiteral("USD"), 9.95}, {QStringLiteral("EUR"), 11.1},
                        {QStringLiteral("USD"), 10}, {QStringLiteral("EUR"), 11.2}}));
    std::size_t i = 0;
    for (QDate d = firstDay; d <= now.date(); d = d.addDays(1), ++i) {
        const std::vector<PriceInForce> after = pricesAtClose(office.param(), d);
        ASSERT_EQ(after.size(), before[i].size()) << d.toString().toStdString();
        for (std::size_t c = 0; c < after.size(); ++c) {
            EXPECT_EQ(after[c].code, before[i][c].code);
            EXPECT_EQ(after[c].buy, before[i][c].buy) << d.toString().toStdString();
            EXPECT_EQ(after[c].sell, before[i][c].sell) << d.toString().toStdString();
        }
    }
    // The history now reaches back exactly to the cut, day 40.
    EXPECT_EQ(historyReach(office.param()), now.addDays(-30));
    // A second start finds nothing more to drop.
    const std::size_t rows = historyBetween(office.param(), std::nullopt, std::nullopt).size();
    start(QStringLiteral("history_days=30\n"));
    EXPECT_EQ(historyBetween(office.param(), std::nullopt, std::nullopt).size(), rows);
}

// A history larger than one start's share is pruned a slice at a time, each slice kept, and ends as a
// single pruning would.
TEST_F(PriceHistoryTest, PruningGoesBySlicesOverSuccessiveStarts) {
    const qint64 day = 24 * 3600 * 1000LL;
    // Forty days of EUR and USD changes, with GBP only on days 0, 7, ..., 35, so each currency's
    // last change before the cut falls on a different day.
    for (int d = 0; d < 40; ++d) {
        office.clock.advance(day);
        ASSERT_TRUE(importLines(QStringLiteral("EUR:%1:20\r\nUSD:%2:20\r\n%3")
                                    .arg(10 + d * 0.01)
                                    .arg(9 + d * 0.01)
                                    .arg(d % 7 == 0 ? QStringLiteral("GBP:%1:20\r\n").arg(12 + d * 0.01)
                                                    : QString()))
                        .ok());
    }
    const QDateTime cut = office.clock.now().addDays(-10);
    // What must be left: every change from the cut on, and each currency's last one before it.
    std::vector<HistoryRow> all = historyBetween(office.param(), std::nullopt, std::nullopt);
    std::vector<QDateTime> expected;
    // Rows are in time order, so a row before the cut is kept only when no later row of its
    // currency is also before the cut; rows from the cut on are always kept.
    for (std::size_t r = 0; r < all.size(); ++r) {
        bool laterBeforeCut = false;
        for (std::size_t later = r + 1; later < all.size(); ++later)
            laterBeforeCut |= all[later].code == all[r].code && all[later].time < cut;
        if (all[r].time >= cut || !laterBeforeCut) expected.push_back(all[r].time);
    }
    // There must be rows for the pruning to drop, or the test would prove nothing.
    ASSERT_LT(expected.size(), all.size());

    int starts = 0;
    // Each call stands for one start with a small budget; the loop runs until the outcome says
    // finished and stops with a failure after 100 calls.
    for (PruneOutcome outcome{0, false}; !outcome.finished; ++starts) {
        ASSERT_LT(starts, 100) << "the pruning never ends";
        outcome = pruneHistory(office.param(), cut, PruneBudget{5, std::chrono::milliseconds(0)});
    }
    EXPECT_GT(starts, 5) << "one slice a start was asked for";
    std::vector<QDateTime> left;
    for (const HistoryRow& r : historyBetween(office.param(), std::nullopt, std::nullopt))
        left.push_back(r.time);
    EXPECT_EQ(left, expected);
}

// Another program, or a person with a database tool, damaged the history's own records in a file of the
// current version: the next start makes them again and says so, and the next write has its history.
TEST_F(PriceHistoryTest, TheHistorysOwnRecordsAreCheckedAndMadeAgainAtEveryStart) {
    struct Case {
        const char* name;
        std::vector<const char*> damage;
        const char* journaled;
    } cases[] = {
        {"update trigger dropped", {"DROP TRIGGER cours_price_update"}, "déclencheur cours_price_update absent"},
        {"insert trigger dropped", {"DROP TRIGGER cours_price_insert"}, "déclencheur cours_price_insert absent"},
        {"trigger changed",
         {"DROP TRIGGER cours_price_update",
          "CREATE TRIGGER cours_price_update AFTER UPDATE ON cours BEGIN SELECT 1; END"},
         "déclencheur cours_price_update modifié"},
        {"writer row gone", {"DELETE FROM cours_writer"}, "ligne de cours_writer absente"},
        {"history dropped", {"DROP TABLE cours_history"}, "table cours_history absente"},
        {"sources dropped", {"DROP TABLE cours_source"}, "table cours_source absente"},
        {"history without its columns",
         {"DROP TABLE cours_history", "CREATE TABLE cours_history (time TEXT, devise TEXT)"},
         "table cours_history incomplète"},
    };
    // The buy goes up by 0.1 for each case, so every import is a real change and must write a
    // history row.
    double buy = 11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* sql : c.damage)
            office.param().execute(QString::fromUtf8(sql));
        // Each case starts from the file the previous case repaired, so only this case's damage is
        // there to be found.
        start();
        const QStringList journal = office.journalLines();
        ASSERT_FALSE(journal.isEmpty());
        // The last journal line must both say the records were made again and name the damage
        // found.
        EXPECT_TRUE(journal.last().contains(QStringLiteral("remis en place")) &&
                    journal.last().contains(QString::fromUtf8(c.journaled)))
            << journal.last().toStdString();
        buy += 0.1;
        ASSERT_TRUE(importLines(QStringLiteral("EUR:%1:12\r\n").arg(buy)).ok());
        const std::vector<HistoryRow> rows = changesBy(QStringLiteral("fichier"));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().newBuy, Money::fromDouble(buy));
        // A sound file is only read: nothing more is journaled.
        start();
        EXPECT_EQ(office.journalLines().size(), journal.size());
    }
}

// The last day a date can name: the day after it (the year 10000) is no bound of a search.
TEST_F(PriceHistoryTest, TheLastDayOfTheYear9999BoundsASearchLikeAnyOther) {
    ASSERT_TRUE(importLines(QStringLiteral("EUR:10.9:11\r\n")).ok());
    const QDate last(9999, 12, 31);
    EXPECT_EQ(changesBy(QStringLiteral("fichier")).size(), 1u);
    std::size_t found = 0;
    // The search runs from today to 31 December 9999, and the row of today's import must be found.
    for (const HistoryRow& r : historyBetween(office.param(), office.clock.now().date(), last))
        found += r.source == QLatin1String("fichier");
    EXPECT_EQ(found, 1u);
    // The code is asked as "eur" in lower case and still finds EUR's price in force.
    const std::vector<PriceInForce> close = pricesAtClose(office.param(), last, {QStringLiteral("eur")});
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].buy, Money::fromDouble(10.9));
}

} // namespace
} // namespace tavorin::test
