// The stale mark (stale_after_hours) is judged by a timer of its own, at least every minute, on every
// layout: a board that never reloads (period 0, the layouts that load once) shows it as soon as its
// oldest price grows too old, and journals it once.
#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"

namespace tavorin::test {
namespace {

struct StaleCase {
    const char* name;
    int layout;
    int period; // configuration line 8: minutes between reloads, 0 for none
};

void PrintTo(const StaleCase& c, std::ostream* out) {
    *out << c.name;
}

class StaleMark : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleMark, ShowsWithinAMinuteOfThePricesGrowingTooOldWithoutAReload) {
    const StaleCase& c = GetParam();
    OfficeFixture office;
    office.writeStandardConfig(c.layout, QStringLiteral("N"), c.period);
    office.writeSite(QStringLiteral("stale_after_hours=1\n"));
    const bool dinar = c.layout == 5 || c.layout == 6;
    // Every price written at 08:30; the clock stands at 09:00.
    openDatabase(office.drives.resolve(dinar ? paths::paramDinar : paths::paramDirham))
        ->execute(QStringLiteral("UPDATE cours_source SET time='2026-12-14T08:30:00'"));
    auto board = startBoard(office);
    ASSERT_FALSE(visible(*board, "StatusMark")) << "half an hour old at the start";

    office.clock.advance(30 * 60'000); // 09:30: an hour old to the minute, not more
    EXPECT_FALSE(visible(*board, "StatusMark"));
    office.clock.advance(61'000); // past the hour: the next check is within a minute
    EXPECT_TRUE(visible(*board, "StatusMark"));
    office.clock.advance(10 * 60'000);
    EXPECT_TRUE(visible(*board, "StatusMark"));
    const QStringList lines = office.journalLines().filter(QStringLiteral("Cours anciens"));
    ASSERT_EQ(lines.size(), 1) << office.journalLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("le plus ancien cours affiché date du 14/12/2026 08:30")));
    EXPECT_FALSE(board->ended());
}

INSTANTIATE_TEST_SUITE_P(Layouts, StaleMark,
                         ::testing::Values(StaleCase{"Layout1WithoutReload", 1, 0},
                                           StaleCase{"Layout1ReloadingEveryHour", 1, 60},
                                           StaleCase{"Layout2LoadsOnce", 2, 1}, StaleCase{"Layout3", 3, 0},
                                           StaleCase{"Layout4", 4, 0}, StaleCase{"Layout5Dinar", 5, 0},
                                           StaleCase{"Layout6Dinar", 6, 0}, StaleCase{"Layout7Classic", 7, 0},
                                           StaleCase{"Layout8", 8, 0}),
                         [](const ::testing::TestParamInfo<StaleCase>& info) {
                             return std::string(info.param.name);
                         });

// Prices brought up to date by a reload take the mark away, and a later aging shows it again, journaled
// again.
TEST(StaleMark, GoesAwayWithFreshPricesAndComesBack) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"), 0);
    office.writeSite(QStringLiteral("stale_after_hours=1\n"));
    office.openParam()->execute(QStringLiteral("UPDATE cours_source SET time='2026-12-14T07:00:00'"));
    auto board = startBoard(office);
    EXPECT_TRUE(visible(*board, "StatusMark")) << "judged at the load too";
    office.openParam()->execute(QStringLiteral("UPDATE cours_source SET time='2026-12-14T09:00:00'"));
    board->keyDown(keys::F7);
    EXPECT_FALSE(visible(*board, "StatusMark"));
    office.clock.advance(62 * 60'000);
    EXPECT_TRUE(visible(*board, "StatusMark"));
    EXPECT_EQ(office.journalLines().filter(QStringLiteral("Cours anciens")).size(), 2);
}

} // namespace
} // namespace tavorin::test
