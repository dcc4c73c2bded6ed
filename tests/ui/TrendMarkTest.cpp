// The boards' trend markers on screen: an arrow head up for a price that rose, down for one that fell,
// and nothing at all for one that stayed (a white square there read as a fault of the screen).
#include "boards/DesignKit.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ui/PictureStore.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr Color kBoard = 0x00400000; // dark navy

// How many pixels of the area are (nearly) the colour.
int count(const QImage& img, const QRect& area, Color color) {
    const QColor want = toQColor(color);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor got = img.pixelColor(x, y);
            if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                    std::abs(got.blue() - want.blue()) <
                60)
                ++n;
        }
    return n;
}

TEST(TrendMark, UpDownOrNothing) {
    // A form of 1920x1080 pixels at 15 twips a pixel; three markers of 60x80 pixels.
    Form form(QStringLiteral("board"), 1920 * 15, 1080 * 15);
    form.setBackColor(kBoard);
    const struct {
        Color colour;
        int left;
    } markers[] = {{colors::Green, 300}, {colors::Red, 600}, {colors::White, 900}};
    for (int i = 0; i < 3; ++i)
        design::shape(form, QStringLiteral("Shape1"), i + 1,
                      {markers[i].left * 15, 300 * 15, 60 * 15, 80 * 15}, markers[i].colour, colors::Black);
    // Another shape keeps its square: only the trend markers are drawn as arrows.
    design::shape(form, QStringLiteral("Shape2"), -1, {1200 * 15, 300 * 15, 60 * 15, 80 * 15}, colors::White,
                  colors::Black);
    PictureStore pictures([](const QString& p) { return p; });
    BoardView view(form, pictures);
    const QImage img = view.render(QSize(1920, 1080));

    const auto top = [](int left) { return QRect(left + 2, 302, 56, 20); };
    const auto bottom = [](int left) { return QRect(left + 2, 358, 56, 20); };
    const auto corners = [](int left) { return QRect(left + 1, 301, 8, 8); };
    // Up: wide at the foot, a point at the head; its top corners show the board.
    EXPECT_GT(count(img, bottom(300), colors::Green), 2 * count(img, top(300), colors::Green));
    EXPECT_GT(count(img, top(300), colors::Green), 0) << "the point";
    EXPECT_EQ(count(img, corners(300), colors::Green), 0);
    // Down: the other way round.
    EXPECT_GT(count(img, top(600), colors::Red), 2 * count(img, bottom(600), colors::Red));
    EXPECT_GT(count(img, bottom(600), colors::Red), 0) << "the point";
    // Unchanged: the board shows through, no white, no frame.
    EXPECT_EQ(count(img, QRect(900, 300, 60, 80), colors::White), 0);
    EXPECT_EQ(count(img, QRect(900, 300, 60, 80), colors::Black), 0);
    EXPECT_GT(count(img, QRect(900, 300, 60, 80), kBoard), 60 * 80 * 9 / 10);
    EXPECT_GT(count(img, QRect(1205, 305, 50, 70), colors::White), 50 * 70 * 9 / 10)
        << "another shape stays a square";
}

} // namespace
} // namespace tavorin::test
