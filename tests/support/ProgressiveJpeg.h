#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

namespace tavorin::test {

// A small progressive JPEG whose frame header then claims `width` x `height` pixels: a few hundred
// bytes on disk, but a decoder that believed it would hold the whole frame's coefficients in memory.
// Empty when the writer made no progressive frame.
inline QByteArray progressiveJpegClaiming(quint16 width, quint16 height) {
    QImage image(16, 16, QImage::Format_Grayscale8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 16, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image)) return {};
    // SOF2: FF C2, length, precision, then height and width (big-endian).
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    if (frame < 0 || frame + 9 > bytes.size()) return {};
    qToBigEndian(height, bytes.data() + frame + 5);
    qToBigEndian(width, bytes.data() + frame + 7);
    return bytes;
}

} // namespace tavorin::test
