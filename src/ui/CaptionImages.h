#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

namespace tavorin {

// How a label lays out its caption: on one line, centred, the face scaled down until the line fits the
// label's height; or wrapped with the label's alignment, the face scaled down until the text fits.
enum class CaptionFit { OneLine, Wrapped };

struct CaptionLook {
    QString text;
    QFont font; // as designed, before any scaling down to fit
    QColor color;
    QSize size; // the label's on screen
    CaptionFit fit = CaptionFit::Wrapped;
    int alignment = 0; // Qt alignment flags, for Wrapped
    qreal pixelRatio = 1;
};

// Draws `look` into `painter` in the rectangle of its size at the painter's origin: the one place a
// caption is laid out and rasterised.
void drawCaption(QPainter& painter, const CaptionLook& look);

// The board's captions, each laid out and rasterised once per change of its text, face, colour or size,
// and kept as a transparent image: a frame then copies it. Text of many pixels is drawn from its
// outlines, which made up most of a frame and of a board's idle time, and fitting a caption to its
// label took up to a dozen layouts per paint. Bounded by bytes, the least recently used going first.
class CaptionImages {
public:
    explicit CaptionImages(qsizetype budgetBytes = qsizetype(64) << 20);
    // The caption's image; null when it alone is larger than the budget (draw it directly).
    const QImage* image(const CaptionLook& look);
    int rasterised() const { return rasterised_; } // since made, for the tests

private:
    QCache<QString, QImage> images_;
    int rasterised_ = 0;
};

} // namespace tavorin
