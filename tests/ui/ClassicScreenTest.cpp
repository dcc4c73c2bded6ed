// The classic board on a 1920x1080 screen, offscreen: the white side panel above the table hides the
// sell column and holds the clock, the authorization number and the picture; the spotlight covers the
// lower rows up to the panel.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/BoardView.h"
#include "ScreenSupport.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

TEST(ClassicScreen, SidePanelAboveTheTableAndTheSpotlightBesideIt) {
    OfficeFixture office;
    office.writeStandardConfig(7, QStringLiteral("N"));
    office.writeSite(QStringLiteral("authorization_number=N° 2026/0117\n"));
    SettingsRecord record;
    record.colorClock = 0x00800000; // dark blue: the panel is white
    record.scrollCount = 2;
    office.writeSettings(record);
    ShownBoard shown(office);
    BoardEngine& board = *shown.board;
    BoardView& view = shown.view;
    const Form& form = board.form();
    const QSize screen(1920, 1080);
    const Placement p = placementOf(form, screen);
    const auto control = [&](const char* name, int index = -1) -> const Control& {
        return form(QLatin1String(name), index);
    };

    office.clock.advance(1000); // the clock's first tick
    QImage img = view.render(screen);
    EXPECT_EQ(fromQColor(img.pixelColor(p.at(12400, 1100))), colors::White) << "the side panel";
    EXPECT_TRUE(showsColor(img, p, control("ltime1"), record.colorClock));
    EXPECT_TRUE(showsColor(img, p, control("laut"), colors::Black));
    EXPECT_TRUE(showsColor(img, p, control("Label4"), colors::Black));
    const Control& picture = control("Image1");
    const QPoint pictureMiddle = p.at(picture.absoluteLeft() + picture.width() / 2,
                                      picture.absoluteTop() + picture.height() / 3);
    EXPECT_NE(fromQColor(img.pixelColor(pictureMiddle)), colors::White) << "the stored picture is drawn";
    EXPECT_TRUE(showsColor(img, p, control("ACHAT", 1), record.colorTableText));
    EXPECT_FALSE(showsColor(img, p, control("VENTE", 1), record.colorTableText)) << "hidden by the panel";
    EXPECT_TRUE(showsColor(img, p, control("DESC", 10), record.colorTableText));
    img.save(QStringLiteral("classic-board.png"));

    office.clock.advance(5000); // the spotlight's first currency
    img = view.render(screen);
    img.save(QStringLiteral("classic-spotlight.png"));
    EXPECT_FALSE(showsColor(img, p, control("DESC", 10), record.colorTableText)) << "under the spotlight";
    EXPECT_TRUE(showsColor(img, p, control("DESC", 6), record.colorTableText));
    EXPECT_TRUE(showsColor(img, p, control("Label1"), record.colorCurrency));
    EXPECT_EQ(fromQColor(img.pixelColor(p.at(6000, 9000))), record.colorSmallBack);
    EXPECT_NE(fromQColor(img.pixelColor(p.at(12400, 9000))), record.colorSmallBack) << "the panel beside it";
}

} // namespace
} // namespace tavorin::test
