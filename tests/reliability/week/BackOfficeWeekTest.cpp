// Seven days of layout 1 in mode "L", reloading every minute, while the back-office application (a
// process of its own) rewrites every price each minute, now and then holds the file past the board's
// patience and now and then only for a moment.
#include "CycleModel.h"
#include "WeekWatch.h"
#include "reliability/support/BackOfficePeer.h"
#include "reliability/support/CheapKeys.h"
#include "reliability/support/ReliabilityOffice.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr int kMinute = 60000;
constexpr int kWeekMinutes = 7 * 24 * 60;

// Each hold past the wait costs the run a real second, the board's patience.
bool heldPastTheWait(int minute) {
    return minute % 701 == 0;
}
bool heldForAMoment(int minute) {
    return minute % 89 == 0 && !heldPastTheWait(minute);
}

TEST(Week, LayoutOneInModeLAgainstABackOfficeThatKeepsWriting) {
    useCheapKeyDerivation();
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("L"), 1);
    office.writeSite(QStringLiteral("busy_timeout_ms=1000\n"));
    office.makeBackOffice([](const QString& code) { return generationPrices(code, 0); });
    BackOfficePeer peer(QStringLiteral(TAVORIN_PEER), office.backOfficeFile(), paths::backOfficeConnect,
                        true);
    BoardEngine& board = office.startBoard();
    const CycleModel cycle{SettingsRecord{}};
    const OfficeFormats& formats = office.ctx().formats;
    const QStringList codes = [&] {
        QStringList shown;
        for (const auto& [code, texts] : office.shownPrices())
            shown << code;
        return shown;
    }();
    ASSERT_EQ(codes.size(), 15);

    WeekWatch watch("mode L");
    int lastGood = 0;
    long long failed = 0;
    int cycleMismatches = 0, priceMismatches = 0, markMismatches = 0;
    for (int minute = 1; minute <= kWeekMinutes; ++minute) {
        std::vector<BackOfficePeer::Price> prices;
        for (const QString& code : codes) {
            const auto [buy, sell] = generationPrices(code, minute);
            prices.push_back({code, buy, sell});
        }
        peer.writePrices(prices);
        const bool locked = heldPastTheWait(minute);
        if (locked)
            peer.lock();
        else if (heldForAMoment(minute))
            peer.lockBriefly(20);

        office.clock.advance(kMinute); // the reload and every other timer of the minute
        if (!locked) lastGood = minute;
        failed += locked;

        const std::int64_t t = office.clock.elapsedMs();
        if (const std::string d = cycle.differences(board, t); !d.empty() && cycleMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": " << d;
        const ShownPrices shown = office.shownPrices();
        if (shown != expectedTexts(shown, formats,
                                   [&](const QString& c) { return generationPrices(c, lastGood); }) &&
            priceMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": the board does not show the last good prices";
        if (office.marked() != locked && markMismatches++ < 5)
            ADD_FAILURE() << "minute " << minute << ": status mark " << office.marked();
        if (locked) peer.unlock();
        if (minute % 60 == 0) watch.hour(minute / 60);
    }
    watch.print(kWeekMinutes, failed);

    EXPECT_FALSE(board.ended());
    EXPECT_EQ(board.form()(QStringLiteral("ltime1")).caption(), formats.time(office.clock.now().time()));
    EXPECT_EQ(board.form()(QStringLiteral("ld")).caption(),
              QStringLiteral("Exchange Rates : ") + OfficeFormats::date(office.clock.now().date()));
    EXPECT_EQ(office.journalLines().size(), failed) << "each failed reload journaled once";
    // Every minute rewrites every price, so the week keeps some 150,000 history rows: the parameter
    // database's page cache fills up to SQLite's own cap (2 MB a connection) as the file grows. Past
    // that cap, growth would be a leak.
    EXPECT_LT(watch.residentGrowth(), 4 * 1024 * 1024);
    EXPECT_EQ(watch.hoursWithOtherDescriptors(), 0)
        << "first other count " << watch.otherDescriptors() << " against " << watch.firstDescriptors();
}

} // namespace
} // namespace tavorin::test
