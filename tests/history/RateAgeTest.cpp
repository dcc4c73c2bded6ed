// The age of the prices on the boards: shown small in the bottom band when the site asks, and the
// status mark with one journal line when the oldest is too old.
#include "boards/BoardTestSupport.h"

#include <QRect>

namespace tavorin::test {
namespace {

struct AgeCase {
    int layout;
    const char* site;
    bool shown;
    bool stale;
};

class RateAgeTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(RateAgeTest, TheOldestPriceShownGivesTheBandItsTimeAndTheMark) {
    const AgeCase& c = GetParam();
    OfficeFixture office;
    office.writeStandardConfig(c.layout, QStringLiteral("N"), 1);
    office.writeSite(QString::fromLatin1(c.site));
    {
        auto param = office.openParam();
        param->execute(QStringLiteral("UPDATE cours_source SET time='2026-12-13T09:15:00'"));
        param->execute(
            QStringLiteral("UPDATE cours_source SET time='2026-12-12T08:00:00' WHERE devise='USD'"));
    }
    auto board = startBoard(office); // the clock stands at 14/12/2026 09:00
    EXPECT_EQ(visible(*board, "RateAge"), c.shown);
    if (c.shown) {
        EXPECT_EQ(caption(*board, "RateAge"), QStringLiteral("Cours du 12/12/2026 08:00"));
        // Small white text over a picture cannot be read: the time keeps clear of every picture shown.
        const Control& age = board->form()(QStringLiteral("RateAge"));
        const QRect ageBox(age.absoluteLeft(), age.absoluteTop(), age.width(), age.height());
        for (const auto& control : board->form().controls()) {
            if (control->kind() != ControlKind::Picture || !control->visible()) continue;
            EXPECT_FALSE(ageBox.intersects(
                QRect(control->absoluteLeft(), control->absoluteTop(), control->width(), control->height())))
                << control->name().toStdString();
        }
    }
    EXPECT_EQ(visible(*board, "StatusMark"), c.stale);
    // Reloads of a board that stays stale journal it once.
    office.clock.advance(3 * 60'000);
    const QStringList lines = office.journalLines().filter(QStringLiteral("Cours anciens"));
    EXPECT_EQ(lines.size(), c.stale ? 1 : 0);
    if (c.stale) {
        EXPECT_TRUE(
            lines[0].endsWith(QStringLiteral("le plus ancien cours affiché date du 12/12/2026 08:00")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RateAgeTest,
    ::testing::Values(AgeCase{1, "", false, false}, AgeCase{1, "show_rate_age=yes\n", true, false},
                      AgeCase{7, "show_rate_age=yes\nstale_after_hours=24\n", true, true},
                      AgeCase{2, "stale_after_hours=48\n", false, true},
                      AgeCase{8, "stale_after_hours=72\n", false, false}));

} // namespace
} // namespace tavorin::test
