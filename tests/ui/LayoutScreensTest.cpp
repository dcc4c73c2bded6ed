// Every layout on a 1920x1080 screen, offscreen: the bands, the letterbox of the portrait boards and
// the spotlight where each layout puts it.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ScreenSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// One case per layout. The portrait flag marks boards that are expected to be letterboxed, and
// spotY is the height fraction where the spotlight is sampled.
struct Screen {
    Edition edition;
    int layout;
    bool portrait;
    double spotY; // where the spotlight panel lies, as a fraction of the form's height
};

class LayoutScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(LayoutScreens, BandsLetterboxAndSpotlight) {
    const Screen s = GetParam();
    OfficeFixture office(s.edition);
    office.writeStandardConfig(s.layout, QStringLiteral("N"));
    SettingsRecord record;
    office.writeSettings(record);
    ShownBoard shown(office);
    BoardEngine& board = *shown.board;
    BoardView& view = shown.view;

    const Form& form = board.form();
    // The scale is the smaller of the two ratios, so the whole form fits. For example, a 600x1200
    // design gives min(3.2, 0.9) = 0.9, making the board 540 wide with left = 690.
    const double scale = std::min(1920.0 / form.designWidth(), 1080.0 / form.designHeight());
    const int left = int((1920 - form.designWidth() * scale) / 2);
    const int top = int((1080 - form.designHeight() * scale) / 2);
    // Fractions of the form map to screen pixels through the same scale and offsets, truncated to
    // whole pixels.
    const auto at = [&](double fx, double fy) {
        return QPoint(left + int(fx * form.designWidth() * scale), top + int(fy * form.designHeight() * scale));
    };

    QImage img = view.render(QSize(1920, 1080));
    // Points near the top-left and bottom-right corners fall inside the header and footer bands.
    EXPECT_EQ(fromQColor(img.pixelColor(at(0.02, 0.01))), record.colorBandBack) << "header band";
    EXPECT_EQ(fromQColor(img.pixelColor(at(0.98, 0.99))), record.colorBandBack) << "footer";
    if (s.portrait) {
        // With left above 600, x = 100 lies well inside the black bar.
        EXPECT_EQ(img.pixelColor(100, 540), QColor(Qt::black)) << "a portrait board is letterboxed";
        EXPECT_GT(left, 600);
    }
    // Before the clock moves on, the spotlight colour is not yet at that height.
    EXPECT_NE(fromQColor(img.pixelColor(at(0.5, s.spotY))), record.colorSmallBack);

    office.clock.advance(6000); // the spotlight shows its first currency
    img = view.render(QSize(1920, 1080));
    // After the advance, the panel is sampled near the right edge at the same height.
    EXPECT_EQ(fromQColor(img.pixelColor(at(0.99, s.spotY))), record.colorSmallBack) << "spotlight panel";
}

// Layouts 3 and 4 are portrait with spotY 0.55; layout 8 places its spotlight lower, at 0.885.
INSTANTIATE_TEST_SUITE_P(EveryLayout, LayoutScreens,
                         ::testing::Values(Screen{Edition::Velmora, 1, false, 0.6}, Screen{Edition::Velmora, 2, false, 0.6},
                                           Screen{Edition::Velmora, 3, true, 0.55}, Screen{Edition::Velmora, 4, true, 0.55},
                                           Screen{Edition::Velmora, 8, false, 0.885}, Screen{Edition::Quenlo, 1, false, 0.6},
                                           Screen{Edition::Quenlo, 2, false, 0.6}, Screen{Edition::Quenlo, 3, true, 0.55}),
                         [](const auto& info) {
                             return (info.param.edition == Edition::Velmora ? std::string("Velmora")
                                                                            : std::string("Quenlo")) +
                                    std::to_string(info.param.layout);
                         });

} // namespace
} // namespace tavorin::test
