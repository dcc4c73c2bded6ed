// The Qt view of a board, offscreen: what lands on the screen where.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ui/FontSetup.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTime>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr QSize kScreen(1920, 1080);

class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFontSubstitutes();
        QImage red(190, 100, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        red.save(office.root.file(QStringLiteral("tavorin/drapeaux/EUR.jpg")), "JPG");
        office.writeSettings(record);
        AppContext& ctx = office.newContext();
        startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(1, ctx.edition));
        board->load();
        view = std::make_unique<BoardView>(board->form(), pictures);
        view->setKeyHandler([this](int code) { board->keyDown(code); });
    }

    // The centre of a control on a 1920x1080 picture of the board.
    QPoint centre(const char* name, int index = -1) const {
        const Control& c = board->form()(QLatin1String(name), index);
        const double scale = 1920.0 / 20640; // 1920x1080 is the form's aspect, within a pixel
        return QPoint(int((c.absoluteLeft() + c.width() / 2) * scale), int((c.absoluteTop() + c.height() / 2) * scale));
    }
    // Whether some pixel of the control's area has (nearly) the colour.
    bool shows(const QImage& img, const char* name, int index, Color color) const {
        const Control& c = board->form()(QLatin1String(name), index);
        const double scale = 1920.0 / 20640;
        const QRect r(int(c.absoluteLeft() * scale), int(c.absoluteTop() * scale), int(c.width() * scale),
                      int(c.height() * scale));
        const QColor want = toQColor(color);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor got = img.pixelColor(x, y);
                if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) +
                        std::abs(got.blue() - want.blue()) < 40)
                    return true;
            }
        return false;
    }

    SettingsRecord record;
    OfficeFixture office;
    PictureStore pictures{[this](const QString& p) { return office.drives.resolve(p); }};
    std::unique_ptr<BoardEngine> board;
    std::unique_ptr<BoardView> view;
};

TEST_F(BoardViewTest, BandsTextsAndFlagsLandWhereTheFormPutsThem) {
    const QImage img = view->render(kScreen);
    EXPECT_EQ(fromQColor(img.pixelColor(5, 5)), record.colorBandBack) << "the header band";
    EXPECT_EQ(fromQColor(img.pixelColor(1700, 1070)), record.colorBandBack) << "the office-name band";
    EXPECT_EQ(fromQColor(img.pixelColor(centre("DESC", 5) + QPoint(300, 0))), record.colorTableBack);
    EXPECT_TRUE(shows(img, "ACHAT", 1, record.colorTableText)) << "the price is written in the row colour";
    EXPECT_TRUE(shows(img, "DEV", 0, record.colorHeadings));
    EXPECT_TRUE(shows(img, "rs", -1, record.colorTitle)) << "the office name";
    EXPECT_FALSE(shows(img, "ACHAT", 14, colors::Red));
    const QColor flag = img.pixelColor(centre("IMG", 1));
    EXPECT_GT(flag.red(), 200);
    EXPECT_LT(flag.green(), 60) << "the flag picture is drawn into its control";
}

TEST_F(BoardViewTest, SpotlightFrameLiesAboveTheTable) {
    office.clock.advance(6000); // the first currency in the spotlight
    const QImage img = view->render(kScreen);
    EXPECT_EQ(fromQColor(img.pixelColor(centre("DESC", 12))), record.colorSmallBack);
    EXPECT_TRUE(shows(img, "Label1", -1, record.colorCurrency));
    EXPECT_FALSE(shows(img, "ACHAT", 12, record.colorTableText)) << "the rows under the frame are hidden";
}

TEST_F(BoardViewTest, FormKeepsItsAspectOnAnyScreen) {
    const QImage img = view->render(QSize(1000, 1000));
    EXPECT_EQ(img.pixelColor(500, 10), QColor(Qt::black)) << "letterbox above";
    EXPECT_EQ(img.pixelColor(500, 990), QColor(Qt::black)) << "letterbox below";
    EXPECT_EQ(fromQColor(img.pixelColor(500, 500 - 281 + 5)), record.colorBandBack);
}

TEST_F(BoardViewTest, KeysReachTheBoard) {
    office.setPrices(QStringLiteral("EUR"), 1.5, 2.5);
    QTest::keyClick(view.get(), Qt::Key_F7);
    EXPECT_EQ(board->form()(QStringLiteral("ACHAT"), 1).caption(), "1,500");
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(board->ended());
}

TEST_F(BoardViewTest, ClockTickRepaintsOnlyTheClock) {
    view->resize(kScreen);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents(); // the first frame, whole
    QRegion painted;
    view->setPaintedHandler([&](const QRegion& region) { painted += region; });
    office.clock.advance(1000); // Timer6 alone: the clock shows the next second
    QCoreApplication::processEvents();

    const Control& clock = board->form()(QStringLiteral("ltime1"));
    const double scale = 1920.0 / 20640;
    const QRect clockArea = QRect(int(clock.absoluteLeft() * scale), int(clock.absoluteTop() * scale),
                                  int(clock.width() * scale), int(clock.height() * scale))
                                .adjusted(-5, -5, 5, 5); // the view's margin and rounding
    EXPECT_FALSE(painted.isEmpty()) << "the tick reaches the screen";
    EXPECT_TRUE(painted.subtracted(clockArea).isEmpty())
        << "repainted " << painted.boundingRect().x() << "," << painted.boundingRect().y() << " "
        << painted.boundingRect().width() << "x" << painted.boundingRect().height();
}

TEST_F(BoardViewTest, PartialRepaintsLeaveTheScreenAsAWholePaintWould) {
    view->resize(kScreen);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QCoreApplication::processEvents();
    // Clock ticks, walk steps, the spotlight opening and its first currencies, each painted as it comes.
    for (int step = 0; step < 16; ++step) {
        office.clock.advance(500);
        QCoreApplication::processEvents();
    }
    const QImage screen =
        view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = view->render(kScreen);
    ASSERT_EQ(screen.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            differing += screen.pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace tavorin::test

namespace tavorin::test {
namespace {

// A caption is fitted to its label once per change: a frame that shows the same texts fits none again,
// nor does a colour change (a blink); a changed caption is fitted anew and shows its new text.
TEST_F(BoardViewTest, CaptionsAreFittedOncePerChange) {
    const QImage first = view->render(kScreen);
    const int fitted = view->captionFonts().fitted();
    ASSERT_GT(fitted, 10);
    EXPECT_EQ(view->render(kScreen), first);
    EXPECT_EQ(view->captionFonts().fitted(), fitted) << "a frame of the same texts fitted them again";

    board->form()(QStringLiteral("ACHAT"), 1).setForeColor(colors::Red);
    EXPECT_NE(view->render(kScreen), first);
    EXPECT_EQ(view->captionFonts().fitted(), fitted) << "a colour change fitted the caption again";

    board->form()(QStringLiteral("ACHAT"), 1).setCaption(QStringLiteral("8,888"));
    view->render(kScreen);
    EXPECT_EQ(view->captionFonts().fitted(), fitted + 1);
    // Of another size, every caption is fitted again at that size.
    view->render(QSize(1280, 720));
    EXPECT_GE(view->captionFonts().fitted(), 2 * fitted);
}

// A caption too long for its label is drawn in a smaller face until it fits, never cut; one that fits
// keeps its face.
TEST(CaptionFit, ALongCaptionIsDrawnSmallerUntilItFits) {
    installFontSubstitutes();
    const struct {
        const char* text;
        QSize size;
        CaptionFit fit;
        bool smaller;
    } cases[] = {
        {"EUR", {200, 60}, CaptionFit::Wrapped, false},
        {"DOLLAR DES ÉTATS-UNIS D'AMÉRIQUE", {160, 40}, CaptionFit::Wrapped, true},
        {"12:34:56", {400, 60}, CaptionFit::OneLine, false},
        {"12:34:56", {400, 20}, CaptionFit::OneLine, true},
    };
    for (const auto& c : cases) {
        CaptionLook look;
        look.text = QString::fromUtf8(c.text);
        look.font = QFont(QStringLiteral("Arial"));
        look.font.setPixelSize(30);
        look.size = c.size;
        look.fit = c.fit;
        look.alignment = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        const QFont font = fittedFont(look);
        EXPECT_EQ(font.pixelSize() < 30, c.smaller) << c.text;
        if (c.fit == CaptionFit::Wrapped) {
            const QRect needed = QFontMetrics(font).boundingRect(QRect(QPoint(), c.size), look.alignment, look.text);
            EXPECT_LE(needed.height(), c.size.height()) << c.text;
        } else {
            EXPECT_LE(QFontMetrics(font).height(), c.size.height() + 1) << c.text;
        }
    }
}

} // namespace
} // namespace tavorin::test

namespace tavorin::test {
namespace {

CaptionLook largeCaption(const QString& text, int pixels, QColor ink = Qt::white, bool italic = false) {
    CaptionLook look;
    look.text = text;
    look.font = QFont(QStringLiteral("Georgia"));
    look.font.setPixelSize(pixels);
    look.font.setBold(true);
    look.font.setItalic(italic);
    look.color = ink;
    look.size = QSize(pixels * 6, pixels * 6 / 5);
    look.fit = CaptionFit::OneLine;
    return look;
}

QImage drawnOn(const CaptionLook& look, QColor back, const std::function<void(QPainter&)>& draw) {
    QImage image(look.size, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw(painter);
    return image;
}

// How much ink a picture holds over its background, and where.
struct Ink {
    long long amount = 0;
    QRect bounds;
};
Ink inkOf(const QImage& image, QColor back) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                          std::abs(c.blue() - back.blue());
            ink.amount += d;
            if (d > 60) ink.bounds |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Text too large for the paint engine's glyph cache, drawn from glyph images kept once per face and
// colour, looks as the same text filled from its outlines: the same ink, in the same place (the glyphs
// land on whole pixels, so edges differ by a fraction of a pixel).
TEST(GlyphImages, LargeTextLooksAsDrawnFromItsOutlines) {
    installFontSubstitutes();
    const struct {
        const char* text;
        int pixels;
        QColor ink, back;
        bool italic;
    } cases[] = {{"21:29:53", 72, Qt::white, QColor(0, 0, 128), false},
                 {"USD/MAD", 150, Qt::yellow, QColor(0, 0, 100), true},
                 {"A : 12,38", 150, Qt::yellow, QColor(0, 0, 100), true},
                 {"BUREAU DE CHANGE", 90, Qt::white, Qt::black, false},
                 {"V : 9,43", 300, QColor(255, 200, 0), Qt::black, false}};
    for (const auto& c : cases) {
        const CaptionLook look = largeCaption(QString::fromUtf8(c.text), c.pixels, c.ink, c.italic);
        const CaptionLines lines = fitCaption(look);
        ASSERT_GT(lines.font.pixelSize(), GlyphImages::kLargeFacePixels) << c.text;
        GlyphImages glyphs;
        const Ink outlines = inkOf(drawnOn(look, c.back, [&](QPainter& p) { drawCaptionLines(p, lines, c.ink); }), c.back);
        const Ink copied = inkOf(drawnOn(look, c.back, [&](QPainter& p) { glyphs.draw(p, *lines.layout, c.ink); }), c.back);
        ASSERT_GT(outlines.amount, 0) << c.text;
        EXPECT_NEAR(double(copied.amount) / double(outlines.amount), 1.0, 0.01) << c.text;
        for (const auto& [a, b] : {std::pair{outlines.bounds.left(), copied.bounds.left()},
                                   std::pair{outlines.bounds.right(), copied.bounds.right()},
                                   std::pair{outlines.bounds.top(), copied.bounds.top()},
                                   std::pair{outlines.bounds.bottom(), copied.bounds.bottom()}})
            EXPECT_LE(std::abs(a - b), 1) << c.text;
    }
}

// A caption whose every character its face has is laid out in that face alone (Qt then looks for no
// face to borrow from) and draws exactly as with borrowing allowed; one with a character its face
// lacks still borrows it, and draws it.
TEST(CaptionFit, ACaptionInItsFaceAloneDrawsAsWithBorrowing) {
    installFontSubstitutes();
    const struct {
        const char* text;
        bool alone;
    } cases[] = {
        {"1 DOLLAR U.S.A.", true},
        {"100 COURONNES NORVÉGIENNES € £ ¥", true},
        {"12:34:56", true},
        {"EUR اليورو", false}, // no Arabic letter in the Latin face
    };
    for (const auto& c : cases) {
        CaptionLook look;
        look.text = QString::fromUtf8(c.text);
        look.font = QFont(QStringLiteral("Arial"));
        look.font.setPixelSize(30);
        look.size = QSize(700, 60);
        look.fit = CaptionFit::Wrapped;
        look.alignment = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const CaptionLines fitted = fitCaption(look);
        EXPECT_EQ(bool(fitted.font.styleStrategy() & QFont::NoFontMerging), c.alone) << c.text;
        const auto drawn = [&](const CaptionLines& lines) {
            return drawnOn(look, Qt::black, [&](QPainter& p) { drawCaptionLines(p, lines, Qt::white); });
        };
        const QImage asFitted = drawn(fitted);
        EXPECT_EQ(asFitted, drawn(layOutCaption(look, look.font))) << c.text;
        if (!c.alone) {
            CaptionLook latinOnly = look;
            latinOnly.text = QStringLiteral("EUR");
            EXPECT_GT(inkOf(asFitted, Qt::black).amount, inkOf(drawn(fitCaption(latinOnly)), Qt::black).amount * 3 / 2)
                << "the borrowed letters are drawn";
        }
    }
}

// Glyph images are copied unscaled, whatever the painter's hint for scaled pictures (the board sets it
// for its flags): the same pixels with and without it, and the painter keeps the hint it had.
TEST(GlyphImages, ThePaintersSmoothHintChangesNothingAndIsKept) {
    installFontSubstitutes();
    const CaptionLook look = largeCaption(QStringLiteral("A : 12,38"), 150, Qt::yellow, true);
    const CaptionLines lines = fitCaption(look);
    GlyphImages glyphs;
    QImage drawn[2];
    for (const bool smooth : {false, true}) {
        drawn[smooth] = drawnOn(look, QColor(0, 0, 100), [&](QPainter& p) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
            glyphs.draw(p, *lines.layout, Qt::yellow);
            EXPECT_EQ(p.testRenderHint(QPainter::SmoothPixmapTransform), smooth);
        });
    }
    EXPECT_GT(inkOf(drawn[false], QColor(0, 0, 100)).amount, 0);
    EXPECT_EQ(drawn[false], drawn[true]);
}

// A clock rasterises each of its glyphs once and then only copies them, every second of the day; a
// blink (another colour) rasterises its glyphs in that colour once; what is kept stays within the
// budget, or one glyph when a single glyph is larger.
TEST(GlyphImages, AClockRasterisesEachGlyphOnceAndTheCacheIsBounded) {
    installFontSubstitutes();
    GlyphImages glyphs;
    QImage screen(QSize(800, 160), QImage::Format_RGB32);
    const auto tick = [&](GlyphImages& kept, int second, QColor ink) {
        const CaptionLook look = largeCaption(QTime(12, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss")), 120, ink);
        QPainter painter(&screen);
        kept.draw(painter, *fitCaption(look).layout, ink);
    };
    for (int second = 0; second < 600; ++second) tick(glyphs, second, Qt::white);
    const int digitsAndColon = glyphs.rasterised();
    EXPECT_LE(digitsAndColon, 11);
    EXPECT_GE(digitsAndColon, 10); // every digit and the colon have been shown by ten minutes
    for (int second = 600; second < 1200; ++second) tick(glyphs, second, Qt::white);
    EXPECT_EQ(glyphs.rasterised(), digitsAndColon) << "a glyph already kept was rasterised again";
    tick(glyphs, 0, Qt::yellow);
    EXPECT_GT(glyphs.rasterised(), digitsAndColon);
    EXPECT_LE(glyphs.rasterised(), digitsAndColon + 4); // "12:00:00": its own glyphs only

    GlyphImages small(20'000);
    for (int second = 0; second < 600; ++second) {
        tick(small, second, Qt::white);
        EXPECT_LE(small.bytes(), 100'000) << "beyond its budget by more than one glyph";
    }
    EXPECT_GT(small.rasterised(), 11) << "a budget smaller than the clock's glyphs kept them all";
}

// The board's own large captions (the clock, the office's name at full HD) are drawn from glyph
// images; painting the board again copies them without rasterising anything.
TEST_F(BoardViewTest, LargeCaptionsOfTheBoardAreDrawnFromGlyphImages) {
    const QImage first = view->render(kScreen);
    const int rasterised = view->glyphImages().rasterised();
    ASSERT_GT(rasterised, 0);
    EXPECT_EQ(view->render(kScreen), first);
    EXPECT_EQ(view->glyphImages().rasterised(), rasterised);
}

} // namespace
} // namespace tavorin::test
