#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>

class QPainter;
class QRawFont;
class QTextLayout;

namespace tavorin {

// Text in a face of more than 64 pixels (the clock, the spotlight, the message, most text on a 4K
// screen) is beyond the paint engine's glyph cache, which fills it from its outlines at every paint:
// the better part of a clock tick and of a board's time at rest. Here each glyph of such a face is
// rasterised once per colour and kept as an image of its ink; a caption is drawn by copying its
// glyphs, so a clock that changes every second rasterises each digit once. Bounded in bytes: beyond
// the budget every glyph is let go and rasterised again as it is drawn.
class GlyphImages {
public:
    static constexpr int kLargeFacePixels = 64;
    explicit GlyphImages(qsizetype budgetBytes = qsizetype(48) << 20) : budget_(budgetBytes) {}

    // Draws the laid-out text in `color`, its layout's origin at the painter's.
    void draw(QPainter& painter, const QTextLayout& layout, const QColor& color);

    int rasterised() const { return rasterised_; } // glyphs rasterised since made, for the tests
    qsizetype bytes() const { return bytes_; }

private:
    struct Glyph {
        QImage ink; // premultiplied, in the colour; null for a glyph with no ink (a space)
        QPoint offset; // of the ink's top left from the pen position on the baseline
    };
    const Glyph& glyph(const QString& face, quint32 index, QRgb color, const QRawFont& font);

    QHash<QString, Glyph> glyphs_;
    qsizetype budget_;
    qsizetype bytes_ = 0;
    int rasterised_ = 0;
};

} // namespace tavorin
