// The staff's windows on a 3840x2160 screen take the share of the screen they take on the designed
// 1920x1080 one, with text that grows with them: each window is opened on both screens, its size and
// the pixel height of its text compared, and the 4K picture checked for the window drawn at that size.

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavorin::test {
namespace {

const QSize kDesigned(1920, 1080), kUhd(3840, 2160);

struct Opened {
    const char* name;
    const Program* program;
    int layout;
    QString keys;
    QString window;
};

void PrintTo(const Opened& o, std::ostream* os) {
    *os << o.name;
}

struct Seen {
    QSize window;
    int fontPx = 0;
    QImage picture;
};

Seen openOn(const Opened& o, QSize screen) {
    DemoOffice office(*o.program, o.layout);
    office.setConfigLine(6, QStringLiteral("N"));
    office.setScreen(screen);
    const QString picture = office.file(QStringLiteral("screen.png"));
    const RunResult run =
        office.run({QStringLiteral("--after"), QStringLiteral("1500"), QStringLiteral("--keys"), o.keys,
                    QStringLiteral("--screenshot"), picture});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject w = run.window(o.window);
    EXPECT_FALSE(w.isEmpty()) << o.window.toStdString()
                              << " is not open: " << run.windowNames().join(u' ').toStdString();
    return {QSize(w.value(QStringLiteral("width")).toInt(), w.value(QStringLiteral("height")).toInt()),
            w.value(QStringLiteral("font_px")).toInt(), QImage(picture)};
}

// The width of the widest run of the drawn title bar's colour: the window's frame on the picture.
int titleBarWidth(const QImage& picture) {
    const QRgb bar = qRgb(0x2b, 0x57, 0x9a);
    int widest = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = picture.pixel(x, y) == bar ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        if (widest > 0 && run == 0 && widest > picture.width() / 8) break;
    }
    return widest;
}

class ScreenScale : public ::testing::TestWithParam<Opened> {};

TEST_P(ScreenScale, AtUhdTheWindowTakesTheShareOfTheScreenItTakesAt1080p) {
    const Opened& o = GetParam();
    const Seen designed = openOn(o, kDesigned);
    const Seen uhd = openOn(o, kUhd);
    ASSERT_FALSE(designed.window.isEmpty());
    ASSERT_FALSE(uhd.window.isEmpty());
    // The share of the screen's width and height, within a few percent (texts do not scale exactly).
    const double widthShare =
        double(uhd.window.width()) / kUhd.width() / (double(designed.window.width()) / kDesigned.width());
    const double heightShare =
        double(uhd.window.height()) / kUhd.height() / (double(designed.window.height()) / kDesigned.height());
    EXPECT_NEAR(widthShare, 1.0, 0.05) << designed.window.width() << " -> " << uhd.window.width();
    EXPECT_NEAR(heightShare, 1.0, 0.05) << designed.window.height() << " -> " << uhd.window.height();
    // Its text grows with it: twice the designed pixel height, and no 4K text under 18 pixels.
    EXPECT_GE(uhd.fontPx, 2 * designed.fontPx - 1) << designed.fontPx << " -> " << uhd.fontPx;
    EXPECT_GE(uhd.fontPx, 18);
    // The picture is the 4K screen, and the window is drawn on it at its size.
    ASSERT_EQ(uhd.picture.size(), kUhd);
    ASSERT_EQ(designed.picture.size(), kDesigned);
    EXPECT_NEAR(titleBarWidth(uhd.picture), uhd.window.width() + 2, 4);
}

INSTANTIATE_TEST_SUITE_P(
    StaffWindows, ScreenScale,
    ::testing::Values(
        Opened{"velmora_settings", &velmora(), 1, QStringLiteral("1000:F5"), QStringLiteral("Form2")},
        Opened{"velmora_dirham", &velmora(), 1, QStringLiteral("1000:F6"), QStringLiteral("coursgm")},
        Opened{"quenlo_dirham", &quenlo(), 1, QStringLiteral("1000:F6"), QStringLiteral("coursgm")},
        Opened{"quenlo_dinar", &quenlo(), 5, QStringLiteral("1000:F6"), QStringLiteral("coursgtnd")}),
    [](const auto& info) { return std::string(info.param.name); });

// A smaller screen than the design keeps the designed window: it still fits.
TEST(ScreenScale, ASmallerScreenKeepsTheDesignedSize) {
    const Opened o{"velmora_dirham", &velmora(), 1, QStringLiteral("1000:F6"), QStringLiteral("coursgm")};
    EXPECT_EQ(openOn(o, QSize(1280, 720)).window, openOn(o, kDesigned).window);
}

} // namespace
} // namespace tavorin::test
