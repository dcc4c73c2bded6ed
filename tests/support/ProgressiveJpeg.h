#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>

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

// A whole, valid progressive CMYK JPEG of `width` x `height` pixels of one flat colour, written here
// byte by byte (Qt writes no CMYK, and a progressive encoder would hold the frame's coefficients): a DC
// scan of every block, then one AC scan per component of nothing but runs of empty blocks. A 7071 x
// 7071 frame takes some 400 KB on disk and, whole, 400 MB in a decoder.
inline QByteArray progressiveCmykJpeg(quint16 width, quint16 height) {
    QByteArray out;
    const auto word = [&](int w) {
        out += char(w >> 8);
        out += char(w & 0xFF);
    };
    const auto marker = [&](int m, int length) {
        out += char(0xFF);
        out += char(m);
        word(length);
    };
    out += "\xFF\xD8";
    marker(0xEE, 14); // Adobe: CMYK as it is, no transform
    out += QByteArray("Adobe\x00\x64\x00\x00\x00\x00\x00", 12);
    marker(0xDB, 67);
    out += char(0);
    out += QByteArray(64, char(1));
    marker(0xC2, 20);
    out += char(8);
    word(height);
    word(width);
    out += char(4);
    for (int c = 1; c <= 4; ++c) {
        out += char(c);
        out += char(0x11);
        out += char(0);
    }
    // DC table: one code "0" for a difference of nothing. AC table: fifteen codes of four bits, code r
    // for a run of 2^r + (r bits) empty blocks.
    marker(0xC4, 2 + 17 + 1 + 17 + 15);
    out += char(0x00);
    out += char(1);
    out += QByteArray(15, char(0));
    out += char(0);
    out += char(0x10);
    out += QByteArray(3, char(0));
    out += char(15);
    out += QByteArray(12, char(0));
    for (int r = 0; r < 15; ++r) out += char(r << 4);

    quint32 bits = 0;
    int held = 0;
    const auto put = [&](quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bits = bits << 1 | ((value >> i) & 1);
            if (++held == 8) {
                out += char(bits);
                if ((bits & 0xFF) == 0xFF) out += char(0); // stuffed
                bits = 0;
                held = 0;
            }
        }
    };
    const auto flush = [&] {
        if (held > 0) put(0xFF, 8 - held); // padded with ones
    };
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);

    marker(0xDA, 6 + 2 * 4);
    out += char(4);
    for (int c = 1; c <= 4; ++c) {
        out += char(c);
        out += char(0);
    }
    out += QByteArray("\x00\x00\x00", 3);
    out += QByteArray(blocks * 4 / 8, char(0)); // one "0" a block, eight blocks a byte
    put(0, int(blocks * 4 % 8));
    flush();
    for (int c = 1; c <= 4; ++c) {
        marker(0xDA, 8);
        out += char(1);
        out += char(c);
        out += char(0);
        out += QByteArray("\x01\x3F\x00", 3);
        for (qint64 left = blocks; left > 0;) {
            const qint64 run = std::min<qint64>(left, 32767);
            int r = 0;
            while ((qint64(2) << r) <= run) ++r;
            put(quint32(r), 4);
            put(quint32(run - (qint64(1) << r)), r);
            left -= run;
        }
        flush();
    }
    out += "\xFF\xD9";
    return out;
}

} // namespace tavorin::test
