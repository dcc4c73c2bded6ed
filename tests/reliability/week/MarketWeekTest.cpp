// Seven days of layout 1 in mode "M", reloading every minute, against a market-rate service (a process
// of its own) that fails one request in five: refused, cut short, garbage, a price that is no number.
#include "CycleModel.h"
#include "WeekWatch.h"
#include "reliability/support/ChildProcess.h"
#include "reliability/support/FlakyService.h"
#include "reliability/support/MarketQuotes.h"
#include "reliability/support/ReliabilityOffice.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// One simulated minute in milliseconds, the board's reload period in this run.
constexpr int kMinute = 60000;
constexpr int kWeekMinutes = 7 * 24 * 60;

TEST(Week, LayoutOneInModeMAgainstAServiceThatFailsOneRequestInFive) {
    // The child's first line is expected to read "port N"; N is taken from after those five
    // characters.
    ChildProcess service({TAVORIN_FLAKY_SERVICE});
    const std::string greeting = service.readLine();
    // rfind from position 0 matches only at the start of the line.
    ASSERT_EQ(greeting.rfind("port ", 0), 0u) << greeting;
    ReliabilityOffice office;
    setUpPlainMarketOffice(
        office, QStringLiteral("http://127.0.0.1:") + QString::fromStdString(greeting.substr(5)), 5);
    // Read before the board starts, so the currencies with no quote keep these prices all week.
    const StoredPrices unquoted = office.storedPrices();
    BoardEngine& board = office.startBoard(); // request 1
    const CycleModel cycle{SettingsRecord{}};
    const OfficeFormats& formats = office.ctx().formats;

    WeekWatch watch("mode M");
    // startBoard made request 1, so the board begins on generation 1.
    int lastGood = 1;
    long long failed = 0, refused = 0;
    int cycleMismatches = 0, priceMismatches = 0, markMismatches = 0;
    for (int minute = 1; minute <= kWeekMinutes; ++minute) {
        office.clock.advance(kMinute);
        // Each minute fires one reload, so minute m is request m+1. Minute 4 is request 5, the
        // first to fail: (5/5)%4 = 1, cut short. Request 20 gives 4%4 = 0, refused.
        const int request = minute + 1;
        const bool fails = flakyRequestFails(request);
        // A failed request leaves the board on the previous good generation.
        if (!fails) lastGood = request;
        failed += fails;
        refused += fails && flakyFailureOf(request) == FlakyFailure::Refused;

        const std::int64_t t = office.clock.elapsedMs();
        if (const std::string d = cycle.differences(board, t); !d.empty() && cycleMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": " << d;
        const ShownPrices shown = office.shownPrices();
        if (shown != marketTexts(shown, formats, lastGood, unquoted) && priceMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": the board does not show the last good quotes";
        // The mark must show exactly on minutes whose reload failed and be gone after the next
        // good one.
        if (office.marked() != fails && markMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": status mark " << office.marked();
        if (minute % 60 == 0) watch.hour(minute / 60);
    }
    watch.print(kWeekMinutes, failed);

    // kWeekMinutes+1 counts the start's request plus one per minute.
    EXPECT_EQ(service.request("count"), std::to_string(kWeekMinutes + 1)) << "one request per reload";
    EXPECT_FALSE(board.ended());
    EXPECT_EQ(board.form()(QStringLiteral("ltime1")).caption(), formats.time(office.clock.now().time()));
    EXPECT_EQ(office.journalLines().size(), failed) << "each failed refresh journaled once";
    // Only refusals are expected to reach the staff as messages; the other failures are only
    // journaled.
    EXPECT_EQ(qsizetype(office.dialogs.messages().size()), refused) << "each refusal shown to the staff";
    EXPECT_LT(watch.residentGrowth(), 2 * 1024 * 1024);
    EXPECT_EQ(watch.hoursWithOtherDescriptors(), 0)
        << "first other count " << watch.otherDescriptors() << " against " << watch.firstDescriptors();
}

} // namespace
} // namespace tavorin::test
