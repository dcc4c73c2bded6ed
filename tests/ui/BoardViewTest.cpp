// The Qt view of a board, offscreen: what lands on the screen where.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ui/FontSetup.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>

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

// The captions are laid out once per change: a frame that shows the same texts rasterises none again,
// a changed caption is laid out anew and shows its new text.
TEST_F(BoardViewTest, CaptionsAreLaidOutOncePerChange) {
    const QImage first = view->render(kScreen);
    const int laidOut = view->captions().rasterised();
    ASSERT_GT(laidOut, 10);
    EXPECT_EQ(view->render(kScreen), first);
    EXPECT_EQ(view->captions().rasterised(), laidOut) << "a frame of the same texts laid them out again";

    board->form()(QStringLiteral("ACHAT"), 1).setCaption(QStringLiteral("8,888"));
    const QImage changed = view->render(kScreen);
    EXPECT_EQ(view->captions().rasterised(), laidOut + 1);
    EXPECT_NE(changed, first);
    // Of another size, every caption is laid out again at that size.
    view->render(QSize(1280, 720));
    EXPECT_GE(view->captions().rasterised(), 2 * laidOut);
}

// A caption copied from its image looks as one drawn straight onto the label: the same pixels within
// the rounding of the blend, whatever the fit, the face's size or the background.
TEST(CaptionImages, AKeptCaptionLooksAsOneDrawnDirectly) {
    installFontSubstitutes();
    struct Case {
        const char* text;
        int pixels;
        CaptionFit fit;
        QSize size;
        QColor ink, back;
    } cases[] = {
        {"10,850", 40, CaptionFit::OneLine, {180, 36}, Qt::yellow, QColor(0, 0, 128)},
        {"DOLLAR DES ÉTATS-UNIS D'AMÉRIQUE", 30, CaptionFit::Wrapped, {220, 70}, Qt::white, Qt::black},
        {"12:34:56", 160, CaptionFit::OneLine, {640, 150}, QColor(255, 128, 0), QColor(20, 20, 20)},
        {"", 20, CaptionFit::Wrapped, {50, 20}, Qt::white, Qt::black},
    };
    CaptionImages kept;
    for (const Case& c : cases) {
        CaptionLook look;
        look.text = QString::fromUtf8(c.text);
        look.font = QFont(QStringLiteral("Arial"));
        look.font.setPixelSize(c.pixels);
        look.font.setBold(true);
        look.color = c.ink;
        look.size = c.size;
        look.fit = c.fit;
        look.alignment = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        QImage direct(c.size, QImage::Format_RGB32), copied(c.size, QImage::Format_RGB32);
        direct.fill(c.back);
        copied.fill(c.back);
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            drawCaption(painter, look);
        }
        const QImage* image = kept.image(look);
        ASSERT_NE(image, nullptr) << c.text;
        QPainter(&copied).drawImage(QPoint(), *image);
        int worst = 0;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                const QRgb a = direct.pixel(x, y), b = copied.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 2) << c.text;
        EXPECT_EQ(kept.image(look), image) << "asked again, the same image";
    }
    // A caption larger than the whole budget is not kept: the view draws it directly.
    CaptionImages small(1000);
    CaptionLook big;
    big.text = QStringLiteral("x");
    big.size = QSize(100, 100);
    EXPECT_EQ(small.image(big), nullptr);
}

} // namespace
} // namespace tavorin::test
