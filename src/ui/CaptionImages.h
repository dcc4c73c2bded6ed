#pragma once

#include "ui/CaptionFit.h"

#include <QImage>
#include <QPoint>

#include <unordered_map>

namespace tavorin {

// A caption's ink, cut to the pixels it covers, and where they lie in its label.
struct CaptionImage {
    QString key;
    QImage ink; // null when the caption leaves no ink
    QPoint offset;
    bool made = false; // false: painted once only, not yet rasterised
};

// Captions in a face too large for Qt's glyph cache (more than 64 pixels: the clock, the spotlight, the
// message, most text on a 4K screen) are drawn from their outlines at every paint, which made a 4K frame
// take three refreshes. Such a caption is rasterised once per change of its text, face, colour or size
// and kept as the image of its ink, which a frame copies. A caption is rasterised at its second paint
// only: one painted once per change (a clock's every second) gains nothing from an image and is drawn
// as it comes. One image per label, so what is kept is what the screen shows; beyond the budget in
// bytes all are let go and made again as they are painted.
class CaptionImages {
public:
    static constexpr int kLargeFacePixels = 64;
    explicit CaptionImages(qsizetype budgetBytes = qsizetype(48) << 20) : budget_(budgetBytes) {}
    // The caption of the label `slot` drawn in `font`; null at its first paint, or when it alone is
    // larger than the budget: draw it directly.
    const CaptionImage* image(const void* slot, const CaptionLook& look, const QFont& font);
    int rasterised() const { return rasterised_; } // since made, for the tests
    qsizetype bytes() const { return bytes_; }

private:
    std::unordered_map<const void*, CaptionImage> images_;
    qsizetype budget_;
    qsizetype bytes_ = 0;
    int rasterised_ = 0;
};

} // namespace tavorin
