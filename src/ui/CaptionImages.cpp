/*
 * Keeps one rasterised caption per label slot. image() builds a key from the face, colour, fit,
 * size, alignment and text. A new or changed key only records an unmade entry and returns null, so
 * the caller draws directly. The next call with the same key paints into a full transparent image,
 * crops it to its ink and stores it. Stored bytes are counted against the budget.
 */
#include "ui/CaptionImages.h"

#include <QPainter>

#include <algorithm>

namespace tavorin {

namespace {

// The smallest rectangle that holds every pixel the caption inked.
QRect inkBounds(const QImage& image) {
    // left starts at the width and top at -1, meaning no inked row found yet.
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // The corners are inclusive; an image with no ink gives a null rectangle.
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

const CaptionImage* CaptionImages::image(const void* slot, const CaptionLook& look, const QFont& font) {
    const QChar separator(0x1f);
    const QString key = font.key() + separator + QString::number(look.color.rgba()) + separator +
                        QString::number(int(look.fit)) + separator + QString::number(look.size.width()) +
                        separator + QString::number(look.size.height()) + separator +
                        QString::number(look.alignment) + separator + look.text;
    const auto found = images_.find(slot);
    if (found == images_.end() || found->second.key != key) {
        // The replaced image's bytes leave the total before its entry is overwritten.
        if (found != images_.end()) bytes_ -= found->second.ink.sizeInBytes();
        images_[slot] = CaptionImage{key, {}, {}, false};
        return nullptr;
    }
    if (found->second.made) return &found->second;
    // The whole label is refused when it would exceed the budget at 4 bytes a pixel: 4000x3000
    // takes 48,000,000 bytes, just under the default 48 MiB.
    if (look.size.isEmpty() || qsizetype(look.size.width()) * look.size.height() * 4 > budget_) return nullptr;
    QImage full(look.size, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter painter(&full);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawCaption(painter, look, font);
    }
    ++rasterised_;
    CaptionImage made{key, {}, {}, true};
    // With no ink, the entry keeps a null image and zero offset but is marked made, so it is not
    // painted again.
    if (const QRect ink = inkBounds(full); !ink.isEmpty()) {
        made.ink = full.copy(ink);
        made.offset = ink.topLeft();
    }
    images_.erase(found);
    // Past the budget, every kept image is dropped and the count restarts with this one alone.
    if (bytes_ + made.ink.sizeInBytes() > budget_) {
        images_.clear();
        bytes_ = 0;
    }
    bytes_ += made.ink.sizeInBytes();
    return &(images_[slot] = std::move(made));
}

} // namespace tavorin
