// The automatic reload of layout 1: the update banner, the second row load and the trend markers.
#include "BoardTestSupport.h"

namespace tavorin::test {
namespace {

// One minute of virtual time in milliseconds, the unit the reload count advances by.
constexpr int kMinute = 60000;

TEST(Form19Reload, BannerBlinksInTheLastMinuteThenTheReloadColoursTheMarkers) {
    OfficeFixture office;
    // The third argument sets the reload period to two minutes, so the first minute only counts
    // and blinks and the second reloads.
    office.writeStandardConfig(1, QStringLiteral("N"), 2);
    office.setPrices(QStringLiteral("EUR"), 10.82, 11.06, 10.90, 10.80); // rose
    office.setPrices(QStringLiteral("USD"), 9.21, 9.43, 9.10, 9.30);     // fell
    office.setPrices(QStringLiteral("GBP"), 12.38, 12.71, 12.38, 12.38); // unchanged
    auto board = startBoard(office);
    // The designed marker colour is kept so 477 can show that the first minute recolours nothing.
    const Color designed = board->form()(QStringLiteral("Shape1"), 1).backColor();

    office.clock.advance(kMinute);
    EXPECT_TRUE(timerOn(*board, "Timer7")) << "the banner blinks from the first minute";
    EXPECT_EQ(board->reloadTicks(), 1);
    QString blink;
    for (int s = 0; s < 4; ++s) {
        office.clock.advance(1000);
        blink += visible(*board, "lmaj") ? QLatin1Char('M') : QLatin1Char('-');
    }
    // The banner toggles each second, starting visible.
    EXPECT_EQ(blink, "M-M-");
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 1).backColor(), designed);

    // CHF's price is changed before the reload, so 484 shows that the reload read the rows again.
    office.setPrices(QStringLiteral("CHF"), 20, 21);
    // Four seconds have already passed since the first minute, so this completes the second minute
    // exactly.
    office.clock.advance(kMinute - 4000);
    EXPECT_FALSE(timerOn(*board, "Timer7"));
    EXPECT_FALSE(visible(*board, "lmaj"));
    EXPECT_EQ(board->reloadTicks(), 0);
    EXPECT_EQ(caption(*board, "ACHAT", 4), "20,000");
    // EUR, USD and GBP each get the colour their four prices set for them: green, red and white.
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 1).backColor(), colors::Green);
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 2).backColor(), colors::Red);
    EXPECT_EQ(board->form()(QStringLiteral("Shape1"), 3).backColor(), colors::White);
    EXPECT_FALSE(visible(*board, "Shape1", 1)) << "outside mode M the markers stay hidden";

    office.clock.advance(kMinute); // the count starts again
    EXPECT_TRUE(timerOn(*board, "Timer7"));
}

TEST(Form19Reload, PeriodOfOneReloadsEveryMinuteWithoutBanner) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"), 1);
    auto board = startBoard(office);
    // With a period of one, the first minute reloads at once and the banner never starts.
    office.setPrices(QStringLiteral("EUR"), 1, 2);
    office.clock.advance(kMinute);
    EXPECT_EQ(caption(*board, "ACHAT", 1), "1,000");
    EXPECT_FALSE(timerOn(*board, "Timer7"));
}

TEST(Form19Reload, NoPeriodNeverCountsSoTheCountCannotOverflow) {
    for (int period : {0, -5}) {
        OfficeFixture office;
        office.writeStandardConfig(1, QStringLiteral("N"), period);
        auto board = startBoard(office);
        // These three timers are switched off for the 40000-minute run; the check only concerns
        // the reload count and Timer7.
        for (const char* other : {"Timer1", "Timer3", "Timer6"})
            board->form().timer(QLatin1String(other)).setEnabled(false);
        office.clock.advance(std::int64_t(40000) * kMinute); // more minutes than a 16-bit count holds
        EXPECT_EQ(board->reloadTicks(), 0);
        EXPECT_FALSE(timerOn(*board, "Timer7"));
    }
}

// Mode M is the only shown mode where the trend markers are visible.
TEST(Form19Reload, MarketModeShowsTheMarkers) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("M"));
    auto board = startBoard(office);
    for (int row = 1; row <= 15; ++row) EXPECT_TRUE(visible(*board, "Shape1", row));
}

} // namespace
} // namespace tavorin::test
