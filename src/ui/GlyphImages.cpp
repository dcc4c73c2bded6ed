#include "ui/GlyphImages.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace tavorin {

namespace {

// What tells one face from another at the pixel: the same family at another size, weight or slant
// rasterises differently.
QString faceKey(const QRawFont& font) {
    return font.familyName() + QLatin1Char('\x1f') + font.styleName() + QLatin1Char('\x1f') +
           QString::number(font.pixelSize()) + QLatin1Char('\x1f') + QString::number(font.weight()) +
           QLatin1Char('\x1f') + QString::number(int(font.style()));
}

// The glyph's coverage as premultiplied ink of `color`.
QImage colouredInk(const QImage& coverage, QRgb color) {
    const QImage alpha = coverage.convertToFormat(QImage::Format_Alpha8);
    QImage ink(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    const int r = qRed(color), g = qGreen(color), b = qBlue(color), a = qAlpha(color);
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* in = alpha.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < alpha.width(); ++x) {
            const int cover = in[x] * a / 255;
            out[x] = qRgba(r * cover / 255, g * cover / 255, b * cover / 255, cover);
        }
    }
    return ink;
}

} // namespace

const GlyphImages::Glyph& GlyphImages::glyph(const QString& face, quint32 index, QRgb color, const QRawFont& font) {
    const QString key = face + QLatin1Char('\x1f') + QString::number(index) + QLatin1Char('\x1f') + QString::number(color);
    if (const auto found = glyphs_.constFind(key); found != glyphs_.constEnd()) return *found;
    Glyph made;
    const QImage coverage = font.alphaMapForGlyph(index, QRawFont::PixelAntialiasing);
    if (!coverage.isNull() && !coverage.size().isEmpty()) {
        made.ink = colouredInk(coverage, color);
        // The coverage map spans the glyph's bounding rectangle, whose origin is the pen position.
        const QRectF bounds = font.boundingRect(index);
        made.offset = QPoint(int(std::floor(bounds.x())), int(std::floor(bounds.y())));
    }
    ++rasterised_;
    if (bytes_ + made.ink.sizeInBytes() > budget_) {
        glyphs_.clear();
        bytes_ = 0;
    }
    bytes_ += made.ink.sizeInBytes();
    return *glyphs_.insert(key, std::move(made));
}

void GlyphImages::draw(QPainter& painter, const QTextLayout& layout, const QColor& color) {
    // Each glyph is copied at whole pixels, unscaled: without the smooth transform hint the paint engine
    // blends it with its own routine for the pair of formats, where the hint sends every copy through
    // its generic texture path (a quarter of the large text's time at 4K). The same pixels: nothing is
    // scaled.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRgb rgba = color.rgba();
    const QPointF origin = layout.position();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QString face = faceKey(font);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const Glyph& g = glyph(face, indexes[i], rgba, font);
            if (g.ink.isNull()) continue;
            const QPointF pen = origin + positions[i];
            painter.drawImage(QPoint(int(std::lround(pen.x())), int(std::lround(pen.y()))) + g.offset, g.ink);
        }
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace tavorin
