// The dinar boards on a 1920x1080 screen, offscreen: a 4:3 board between black bars, row 15 white
// under the coloured rows, and the spotlight panel over rows 8 to 15 but not row 7.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "support/OfficeFixture.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ScreenSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// One case to run: an edition and a layout number. The instantiation below pairs layouts 5 and 6
// with both editions.
struct Screen {
    Edition edition;
    int layout;
};

class DinarScreens : public ::testing::TestWithParam<Screen> {};

// The board is rendered twice, before and after the clock moves on 6000. The first render fixes
// the bars, the bands, the row 14/15 text colours and one background for rows 7, 8 and 15. The
// second shows the spotlight taking rows 8 to 15 while row 7 keeps its colour.
TEST_P(DinarScreens, LetterboxRow15AndTheSpotlightOverTheLowerRows) {
    const Screen s = GetParam();
    OfficeFixture office(s.edition);
    office.writeStandardConfig(s.layout, QStringLiteral("N"));
    SettingsRecord record;
    // A default SettingsRecord is written into the paramDinar database, so every colour the test
    // expects comes from this same record.
    writeSettingsRecord(*openDatabase(office.drives.resolve(paths::paramDinar)), record);
    ShownBoard shown(office);
    BoardEngine& board = *shown.board;
    BoardView& view = shown.view;
    const Form& form = board.form();
    const QSize screen(1920, 1080);
    // pixel passes form design coordinates through p.at, so p turns design coordinates into screen
    // pixels; p.left is the width of the left bar.
    const Placement p = placementOf(form, screen);
    // This is a point 277 design units below the top of the row's DEV control, and it is where
    // each row's background is sampled.
    const auto rowMiddle = [&](int row) { return form(QStringLiteral("DEV"), row).top() + 277; };
    const auto pixel = [&](const QImage& img, int x, int y) {
        return fromQColor(img.pixelColor(p.at(x, y)));
    };

    QImage img = view.render(screen);
    // A 4:3 board scaled to 1080 pixels high is 1440 wide, which leaves bars of 240 on each side.
    EXPECT_GT(p.left, 100) << "a 4:3 board on a 16:9 screen";
    // Half of p.left falls inside the left bar, and 540 is the screen's vertical middle.
    EXPECT_EQ(img.pixelColor(p.left / 2, 540), QColor(Qt::black));
    EXPECT_EQ(pixel(img, 120, 60), record.colorBandBack) << "header band";
    EXPECT_EQ(pixel(img, 15000, form.designHeight() - 60), record.colorBandBack) << "footer";
    // Row 14 carries the table text colour and no white; row 15 is expected the other way round.
    EXPECT_TRUE(showsColor(img, p, form(QStringLiteral("DESC"), 14), record.colorTableText));
    EXPECT_FALSE(showsColor(img, p, form(QStringLiteral("DESC"), 14), colors::White));
    EXPECT_TRUE(showsColor(img, p, form(QStringLiteral("DESC"), 15), colors::White)) << "row 15 stays white";
    EXPECT_FALSE(showsColor(img, p, form(QStringLiteral("DESC"), 15), record.colorTableText));
    // Before the spotlight appears, rows 7, 8 and 15 all share the table background.
    for (int row : {7, 8, 15})
        EXPECT_EQ(pixel(img, 300, rowMiddle(row)), record.colorTableBack) << row;

    office.clock.advance(6000); // the spotlight presents its first currency
    img = view.render(screen);
    EXPECT_EQ(pixel(img, 300, rowMiddle(7)), record.colorTableBack) << "row 7 stays in view";
    for (int row : {8, 15})
        EXPECT_EQ(pixel(img, 300, rowMiddle(row)), record.colorSmallBack) << row;
    EXPECT_TRUE(showsColor(img, p, form(QStringLiteral("Label1")), record.colorCurrency))
        << "the spotlight text";
    // Once the panel covers row 10, none of the white text of that row's DESC shows.
    EXPECT_FALSE(showsColor(img, p, form(QStringLiteral("DESC"), 10), colors::White)) << "row 10 is covered";
}

// Test names join the edition and the layout, for example Velmora5 or Quenlo6.
INSTANTIATE_TEST_SUITE_P(BothLayouts, DinarScreens,
                         ::testing::Values(Screen{Edition::Velmora, 5}, Screen{Edition::Velmora, 6},
                                           Screen{Edition::Quenlo, 5}, Screen{Edition::Quenlo, 6}),
                         [](const auto& info) {
                             return (info.param.edition == Edition::Velmora ? std::string("Velmora")
                                                                            : std::string("Quenlo")) +
                                    std::to_string(info.param.layout);
                         });

} // namespace
} // namespace tavorin::test
