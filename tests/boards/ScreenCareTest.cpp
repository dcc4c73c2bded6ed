// Care for a screen that never sleeps (screen_care=yes): the board moves by a few pixels on a slow
// round and dims for the night, judged by the board's own clock; bad values are refused aloud and that
// part stays off.
#include "BoardTestSupport.h"
#include "boards/ScreenCare.h"
#include "startup/SiteSettings.h"

#include <QSet>

namespace tavorin::test {
namespace {

struct DimCase {
    const char* from;
    const char* to;
    const char* at;
    bool dimmed;
};

class DimmingWindow : public ::testing::TestWithParam<DimCase> {};

TEST_P(DimmingWindow, AMomentIsInTheWindowOrNot) {
    const DimCase c = GetParam();
    const ScreenCareSettings care = screenCareSettings(SiteSettings::parse(
        QStringLiteral("screen_care=yes\ndim_from=%1\ndim_to=%2\ndim_percent=40\n")
            .arg(QLatin1String(c.from), QLatin1String(c.to))));
    ASSERT_TRUE(care.refusals.isEmpty()) << care.refusals.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(care.dimmedAt(QTime::fromString(QLatin1String(c.at), QStringLiteral("HH:mm:ss"))), c.dimmed)
        << c.from << "-" << c.to << " at " << c.at;
}

INSTANTIATE_TEST_SUITE_P(, DimmingWindow,
                         ::testing::Values(
                             // Across midnight.
                             DimCase{"22:00", "06:00", "21:59:59", false}, DimCase{"22:00", "06:00", "22:00:00", true},
                             DimCase{"22:00", "06:00", "23:59:59", true}, DimCase{"22:00", "06:00", "00:00:00", true},
                             DimCase{"22:00", "06:00", "05:59:59", true}, DimCase{"22:00", "06:00", "06:00:00", false},
                             DimCase{"22:00", "06:00", "12:00:00", false},
                             // Within one day.
                             DimCase{"01:30", "05:00", "01:29:00", false}, DimCase{"01:30", "05:00", "01:30:00", true},
                             DimCase{"01:30", "05:00", "04:59:59", true}, DimCase{"01:30", "05:00", "05:00:00", false},
                             DimCase{"1:30", "5:00", "03:00:00", true},
                             // Ending at midnight.
                             DimCase{"20:00", "00:00", "23:59:59", true}, DimCase{"20:00", "00:00", "00:00:00", false}));

// A value the board cannot take is refused with its reason; the board then stays undimmed (the round
// still runs where screen_care=yes itself was taken).
TEST(ScreenCare, BadValuesAreRefusedAndLeaveTheBoardUndimmed) {
    struct Bad {
        const char* site;
        const char* reason;
        bool on;
    };
    const Bad cases[] = {
        {"screen_care=yes\ndim_from=22:00\ndim_to=06:00\ndim_percent=250\n", "dim_percent=250 refusé", true},
        {"screen_care=yes\ndim_from=22:00\ndim_to=06:00\ndim_percent=0\n", "dim_percent=0 refusé", true},
        {"screen_care=yes\ndim_from=22:00\ndim_to=06:00\ndim_percent=beaucoup\n", "dim_percent=beaucoup", true},
        {"screen_care=yes\ndim_from=25:99\ndim_to=06:00\n", "dim_from=25:99 refusé", true},
        {"screen_care=yes\ndim_from=22:00\ndim_to=24:00\n", "dim_to=24:00 refusé", true},
        {"screen_care=yes\ndim_from=22:00\n", "dim_from et dim_to vont ensemble", true},
        {"screen_care=yes\ndim_from=22:00\ndim_to=22:00\n", "tous deux 22:00", true},
        {"screen_care=oui\n", "screen_care=oui refusé", false},
        {"dim_from=22:00\ndim_to=06:00\n", "demandent screen_care=yes", false},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.site);
        const ScreenCareSettings care = screenCareSettings(SiteSettings::parse(QLatin1String(c.site)));
        EXPECT_EQ(care.on, c.on);
        EXPECT_FALSE(care.dims());
        EXPECT_FALSE(care.dimmedAt(QTime(23, 0)));
        ASSERT_EQ(care.refusals.size(), 1);
        EXPECT_TRUE(care.refusals.front().contains(QString::fromUtf8(c.reason))) << care.refusals.front().toStdString();
    }
    // Without the keys, nothing to say and nothing to do.
    const ScreenCareSettings none = screenCareSettings(SiteSettings::parse(QString()));
    EXPECT_FALSE(none.on);
    EXPECT_TRUE(none.refusals.isEmpty());
}

std::unique_ptr<BoardEngine> caredBoard(OfficeFixture& office, const QString& site) {
    office.writeStandardConfig(1, QStringLiteral("N"));
    office.writeSite(site);
    return startBoard(office);
}

// The board's own clock dims it at the start of the window, across midnight, and lights it again at
// its end; the round moves the board one small step a minute, never far, and comes back.
TEST(ScreenCare, TheBoardDimsForTheNightAndMovesOnASlowRound) {
    OfficeFixture office; // its clock starts at 09:00
    auto board = caredBoard(office, QStringLiteral("screen_care=yes\ndim_from=21:00\ndim_to=06:30\ndim_percent=40\n"));
    const Form& f = board->form();
    EXPECT_EQ(f.dimPercent(), 0);
    QSet<QPair<int, int>> places;
    QPoint last(f.shiftX(), f.shiftY());
    for (int minute = 0; minute < 9; ++minute) {
        office.clock.advance(screen_care::kStepMs);
        const QPoint now(f.shiftX(), f.shiftY());
        places.insert({now.x(), now.y()});
        EXPECT_LE(std::abs(now.x()), 40);
        EXPECT_LE(std::abs(now.y()), 40);
        EXPECT_LE((now - last).manhattanLength(), 80) << "one small step at a time";
        EXPECT_NE(now, last) << "it moves at every step";
        last = now;
    }
    EXPECT_EQ(places.size(), 9) << "a round of nine places";

    // 09:09 now: to 20:59:30, then past 21:00.
    office.clock.advance(qint64(QTime(9, 9).msecsTo(QTime(20, 59, 30))));
    EXPECT_EQ(f.dimPercent(), 0);
    office.clock.advance(screen_care::kStepMs);
    EXPECT_EQ(f.dimPercent(), 40);
    office.clock.advance(qint64(4) * 3600 * 1000); // past midnight
    EXPECT_EQ(f.dimPercent(), 40);
    office.clock.advance(qint64(QTime(1, 0, 30).msecsTo(QTime(6, 31))));
    EXPECT_EQ(f.dimPercent(), 0) << "lit again at 06:30";
    // The walk, the spotlight and the clock run as they do without it.
    EXPECT_EQ(caption(*board, "ltime1"), office.ctx().formats.time(office.clock.now().time()));
}

// A board started within the window is dimmed from its first frame; a board with bad values runs plain,
// says why and never dims.
TEST(ScreenCare, DimmedFromTheStartAndPlainWithBadValues) {
    {
        OfficeFixture office;
        auto board = caredBoard(office, QStringLiteral("screen_care=yes\ndim_from=08:00\ndim_to=10:00\n"));
        EXPECT_EQ(board->form().dimPercent(), 50) << "the default share";
    }
    OfficeFixture office;
    auto board = caredBoard(office, QStringLiteral("screen_care=yes\ndim_from=08:00\ndim_to=10:00\ndim_percent=250\n"));
    EXPECT_EQ(board->form().dimPercent(), 0);
    EXPECT_TRUE(visible(*board, "StatusMark"));
    EXPECT_TRUE(office.journalLines().join(QLatin1Char('\n')).contains(QStringLiteral("dim_percent=250 refusé")));
    office.clock.advance(screen_care::kStepMs);
    EXPECT_EQ(board->form().dimPercent(), 0);
}

// Without screen_care the board stays in its place and its dump says nothing of it.
TEST(ScreenCare, OffUnlessAsked) {
    OfficeFixture office;
    auto board = caredBoard(office, QString());
    office.clock.advance(5 * screen_care::kStepMs);
    EXPECT_EQ(board->form().shiftX(), 0);
    EXPECT_EQ(board->form().shiftY(), 0);
    EXPECT_FALSE(board->dump().value(QStringLiteral("state")).toObject().contains(QStringLiteral("shiftX")));
}

} // namespace
} // namespace tavorin::test
