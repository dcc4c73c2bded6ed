// The Arabic of a bilingual board as the screen draws it: shaped by Qt's text engine in the Arabic face
// (each letter in its joined form, not the isolated one), laid out right to left, and every row's text
// inside its box at 1080 and 2160 lines; screen care's shift and dimming in the painted picture.
#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "boards/BilingualTable.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"
#include "ui/ArabicText.h"
#include "ui/BoardView.h"
#include "ui/Colors.h"
#include "ScreenSupport.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QSet>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr int kPixels = 48;

// Not a skip: without the face the Arabic would be drawn in whatever fontconfig finds, unchecked.
void requireArabicFace() {
    ASSERT_TRUE(QFontDatabase::families().contains(bilingual::arabicFace))
        << "the Arabic face " << bilingual::arabicFace.toStdString()
        << " is not installed: apt-get install fonts-hosny-amiri (scripts/install-packages installs it)";
}

QFont arabicFont() {
    QFont font(bilingual::arabicFace);
    font.setPixelSize(kPixels);
    return font;
}

struct Shaped {
    std::vector<quint32> glyphs; // in visual order, left to right
    QString family;
    bool rightToLeft = false;
};

Shaped shape(const QString& text) {
    const ArabicText laid = layOutArabic(text, arabicFont(), QRectF(0, 0, 4000, 200), Alignment::Right);
    Shaped out;
    for (const QGlyphRun& run : laid.layout->glyphRuns()) {
        out.family = run.rawFont().familyName();
        out.rightToLeft = run.isRightToLeft();
        std::vector<std::pair<double, quint32>> placed;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) placed.emplace_back(positions[i].x(), indexes[i]);
        std::sort(placed.begin(), placed.end());
        for (const auto& p : placed) out.glyphs.push_back(p.second);
    }
    return out;
}

class ArabicShaping : public ::testing::TestWithParam<const char*> {};

// Each name's letters take the forms that join them: the glyphs drawn are not the glyphs of the same
// letters drawn one by one (their isolated forms), and they come from the Arabic face.
TEST_P(ArabicShaping, LettersAreJoinedNotIsolated) {
    requireArabicFace();
    const QString word = QString::fromUtf8(GetParam());
    const Shaped joined = shape(word);
    ASSERT_FALSE(joined.glyphs.empty());
    EXPECT_EQ(joined.family, bilingual::arabicFace);
    EXPECT_TRUE(joined.rightToLeft);

    QSet<quint32> isolated;
    int letters = 0;
    for (const QChar ch : word) {
        if (ch.isSpace()) continue;
        ++letters;
        const Shaped alone = shape(QString(ch));
        ASSERT_EQ(alone.glyphs.size(), 1u) << "one glyph for a letter alone";
        isolated.insert(alone.glyphs.front());
    }
    int joinedForms = 0;
    for (quint32 g : joined.glyphs)
        if (!isolated.contains(g)) ++joinedForms;
    // Every word here has letters that join: at least two of them take joined forms.
    EXPECT_GE(joinedForms, 2) << "glyphs in joined form: " << joinedForms << " of " << joined.glyphs.size();
    // Drawn one by one in logical order from the left, the same letters would read wrong: the board's
    // glyphs are not that sequence.
    std::vector<quint32> oneByOne;
    for (const QChar ch : word)
        if (!ch.isSpace()) oneByOne.push_back(shape(QString(ch)).glyphs.front());
    EXPECT_NE(joined.glyphs, oneByOne);
    EXPECT_LE(int(joined.glyphs.size()), letters + 1);
}

INSTANTIATE_TEST_SUITE_P(, ArabicShaping,
                         ::testing::Values("يورو", "دولار أمريكي", "جنيه إسترليني", "فرنك سويسري", "ين ياباني",
                                           "درهم مغربي", "دينار تونسي", "الشراء", "البيع", "التسمية"));

// Right to left: the first letter of the text stands at the right, the last at the left; a number
// inside the text keeps its digits left to right.
TEST(ArabicOrder, TheTextRunsFromTheRight) {
    requireArabicFace();
    const QString text = QStringLiteral("ين ياباني");
    const ArabicText laid = layOutArabic(text, arabicFont(), QRectF(0, 0, 4000, 200), Alignment::Right);
    const QTextLine line = laid.layout->lineAt(0);
    EXPECT_GT(line.cursorToX(0), line.cursorToX(text.size()));
    EXPECT_GT(line.cursorToX(0), 4000 - kPixels / 2) << "right-aligned: the first letter at the box's right edge";
    EXPECT_LE(line.cursorToX(0), 4000);
    // The first word (ين) lies right of the second (ياباني).
    EXPECT_GT(line.cursorToX(1), line.cursorToX(4));

    const QString withNumber = QStringLiteral("100 ين");
    const ArabicText mixed = layOutArabic(withNumber, arabicFont(), QRectF(0, 0, 4000, 200), Alignment::Right);
    const QTextLine l = mixed.layout->lineAt(0);
    EXPECT_LT(l.cursorToX(0), l.cursorToX(2)) << "the digits of 100 read left to right";
    EXPECT_GT(l.cursorToX(0), l.cursorToX(5)) << "read first, the number stands right of the name that follows it";
}

struct Screen {
    Edition edition;
    int layout;
};

class BilingualScreens : public ::testing::TestWithParam<Screen> {};

// No row's text, French or Arabic, runs out of its box or over its partner, on a full-HD and a 4K
// screen; and none is squeezed to an unreadable size to get there.
TEST_P(BilingualScreens, NoRowOverflowsAt1080pAnd4K) {
    requireArabicFace();
    const Screen s = GetParam();
    OfficeFixture office(s.edition);
    office.writeStandardConfig(s.layout, QStringLiteral("N"));
    office.writeSite(QStringLiteral("board_languages=fr,ar\n"));
    {
        // The longest names the offices use.
        auto param = office.openParam();
        param->execute(QStringLiteral("update cours set nom_dev='100 COURONNES NORVEGIENNES' where devise='NOK'"));
    }
    ShownBoard shown(office);
    BoardEngine& board = *shown.board;
    BoardView& view = shown.view;
    const Form& f = board.form();

    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        const double scale = std::min(double(size.width()) / f.designWidth(), double(size.height()) / f.designHeight());
        const auto boxOf = [&](const Control& c) {
            const double left = (size.width() - f.designWidth() * scale) / 2 + c.absoluteLeft() * scale;
            const double top = (size.height() - f.designHeight() * scale) / 2 + c.absoluteTop() * scale;
            return QRectF(left, top, c.width() * scale, c.height() * scale).adjusted(-1.5, -1.5, 1.5, 1.5);
        };
        int checked = 0;
        for (int row = 0; row <= 15; ++row)
            for (const char* name : {"DEV", "DESC", "DESCAR", "DEVAR", "ACHAT", "ACHATAR", "VENTE", "VENTEAR"}) {
                const Control* c = f.find(QLatin1String(name), row);
                if (!c || c->caption().trimmed().isEmpty()) continue;
                SCOPED_TRACE(QStringLiteral("%1 %2x%3: %4 « %5 »")
                                 .arg(c->key())
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(c->font().name, c->caption())
                                 .toStdString());
                const QRectF text = view.captionBounds(*c, size);
                EXPECT_TRUE(boxOf(*c).contains(text)) << "text " << text.x() << "," << text.y() << " "
                                                       << text.width() << "x" << text.height();
                const double designed = c->font().size * 20 * scale;
                EXPECT_GE(text.height(), designed * 0.45) << "squeezed below half its size";
                ++checked;
            }
        EXPECT_GT(checked, 40);
        // Side by side, the two names of a row never meet.
        if (board.bilingualFit()->namesSideBySide) {
            for (int row = 1; row <= 15; ++row) {
                EXPECT_FALSE(view.captionBounds(f(QStringLiteral("DESC"), row), size)
                                 .intersects(view.captionBounds(f(QStringLiteral("DESCAR"), row), size)))
                    << "row " << row;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, BilingualScreens,
                         ::testing::Values(Screen{Edition::Velmora, 1}, Screen{Edition::Velmora, 2},
                                           Screen{Edition::Velmora, 3}, Screen{Edition::Velmora, 4},
                                           Screen{Edition::Velmora, 5}, Screen{Edition::Velmora, 6},
                                           Screen{Edition::Velmora, 7}, Screen{Edition::Velmora, 8},
                                           Screen{Edition::Quenlo, 1}, Screen{Edition::Quenlo, 2}));

// Screen care in the painted picture: the whole board drawn a few pixels away, and darker by the
// share asked for at night.
TEST(ScreenCarePainting, TheBoardMovesAndDims) {
    OfficeFixture office;
    office.writeStandardConfig(1, QStringLiteral("N"));
    ShownBoard shown(office);
    BoardEngine& board = *shown.board;
    BoardView& view = shown.view;
    const QSize size(1920, 1080);
    const QImage still = view.render(size);

    board.form().setShift(40, 40);
    const QImage moved = view.render(size);
    const int d = int(std::lround(40 * 1920.0 / board.form().designWidth())); // about 4 pixels
    ASSERT_GE(d, 3);
    int same = 0, total = 0;
    for (int y = 100; y < 1000; y += 37)
        for (int x = 100; x < 1800; x += 41) {
            ++total;
            if (moved.pixel(x + d, y + d) == still.pixel(x, y)) ++same;
        }
    EXPECT_GT(same, total * 9 / 10) << "the picture moved by " << d << " pixels both ways";
    EXPECT_EQ(QColor(moved.pixel(1, 1)), QColor(Qt::black)) << "the uncovered edge is black";

    board.form().setShift(0, 0);
    board.form().setDimPercent(50);
    const QImage dim = view.render(size);
    for (const QPoint p : {QPoint(960, 1040), QPoint(20, 20), QPoint(1900, 500)}) {
        const QColor before(still.pixel(p)), after(dim.pixel(p));
        EXPECT_NEAR(after.red(), before.red() / 2, 3);
        EXPECT_NEAR(after.green(), before.green() / 2, 3);
        EXPECT_NEAR(after.blue(), before.blue() / 2, 3);
    }
}

} // namespace
} // namespace tavorin::test
