#include "ui/ArabicText.h"

#include <QFontMetricsF>
#include <QTextOption>

#include <algorithm>

namespace tavorin {

namespace {

// The baseline stands this far below the top of the box, in sizes of the face: where a Latin label's
// baseline stands in a box of the same size, so that both names of a row sit on one line.
constexpr double kBaseline = 0.85;

std::unique_ptr<QTextLayout> lineOf(const QString& text, const QFont& font) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    // The line's left edge is the text's left edge, whatever its direction: the box places it.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout->endLayout();
    return layout;
}

} // namespace

ArabicText layOutArabic(const QString& text, const QFont& designed, const QRectF& box, Alignment alignment) {
    ArabicText out;
    out.font = designed;
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Smaller by tenths until the letters fit, as the other labels do, never below 6 pixels.
    for (int i = 0;; ++i) {
        out.layout = lineOf(oneLine, out.font);
        const QTextLine line = out.layout->lineAt(0);
        const double width = line.naturalTextWidth();
        const QRectF inkFromBaseline = QFontMetricsF(out.font).tightBoundingRect(oneLine);
        const bool fits = width <= box.width() && inkFromBaseline.height() <= box.height();
        if (fits || i >= 12 || out.font.pixelSize() <= 6) {
            // On the baseline a Latin label of the box would have, moved no more than needed to keep
            // the letters (a hamza above, a descending tail) inside the box.
            double baseline = box.top() + kBaseline * out.font.pixelSize();
            baseline = std::min(baseline, box.bottom() - inkFromBaseline.bottom());
            baseline = std::max(baseline, box.top() - inkFromBaseline.top());
            const double left = alignment == Alignment::Right    ? box.right() - width
                                : alignment == Alignment::Center ? box.left() + (box.width() - width) / 2
                                                                 : box.left();
            out.layout->lineAt(0).setPosition(QPointF(left, baseline - line.ascent()));
            out.ink = QRectF(left, baseline + inkFromBaseline.top(), width, inkFromBaseline.height());
            break;
        }
        out.font.setPixelSize(std::max(6, out.font.pixelSize() * 9 / 10));
    }
    return out;
}

} // namespace tavorin
