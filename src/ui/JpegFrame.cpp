/*
 * Finds a JPEG's frame header by walking its marker segments from the start of a seekable device,
 * then estimates the memory a decoder needs to hold the frame's coefficients. KeptPosition seeks
 * the device back on every return. byteAt and wordAt read big-endian values and yield none at the
 * end of data, which every caller turns into no frame.
 */
#include "ui/JpegFrame.h"

#include <QIODevice>

#include <algorithm>

namespace tavorin {

namespace {

// Restores the device's position however the walk ends.
class KeptPosition {
public:
    explicit KeptPosition(QIODevice& d) : d_(d), pos_(d.pos()) {}
    ~KeptPosition() { d_.seek(pos_); }
    KeptPosition(const KeptPosition&) = delete;
    KeptPosition& operator=(const KeptPosition&) = delete;

private:
    QIODevice& d_;
    qint64 pos_;
};

std::optional<int> byteAt(QIODevice& d) {
    char c = 0;
    if (!d.getChar(&c)) return std::nullopt;
    return int(static_cast<unsigned char>(c));
}

std::optional<int> wordAt(QIODevice& d) {
    const auto hi = byteAt(d);
    const auto lo = byteAt(d);
    if (!hi || !lo) return std::nullopt;
    return *hi << 8 | *lo;
}

// Start-of-frame markers C0 to CF, without C4, C8 and CC, which use the same range for other
// segments.
bool isFrameMarker(int m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<JpegFrame> frameOf(QIODevice& d, int marker) {
    const auto length = wordAt(d);
    const auto precision = byteAt(d);
    const auto height = wordAt(d);
    const auto width = wordAt(d);
    const auto count = byteAt(d);
    // A frame with zero components is no frame.
    if (!length || !precision || !height || !width || !count || *count == 0) return std::nullopt;
    int hs[4] = {}, vs[4] = {};
    int hmax = 1, vmax = 1;
    // Only the first four component entries are read.
    const int components = std::min(*count, 4);
    for (int i = 0; i < components; ++i) {
        const auto id = byteAt(d);
        const auto sampling = byteAt(d);
        const auto table = byteAt(d);
        if (!id || !sampling || !table) return std::nullopt;
        // The sampling byte holds horizontal factors in its high nibble and vertical ones in its
        // low nibble; zero counts as 1, so the divisions below never divide by zero.
        hs[i] = std::max(1, *sampling >> 4);
        vs[i] = std::max(1, *sampling & 15);
        hmax = std::max(hmax, hs[i]);
        vmax = std::max(vmax, vs[i]);
    }
    JpegFrame frame;
    frame.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
    // Blocks of 8 x 8 per component, rounded up to whole MCUs as the decoder allocates them.
    const qint64 mcusWide = (qint64(*width) + 8 * hmax - 1) / (8 * hmax);
    const qint64 mcusHigh = (qint64(*height) + 8 * vmax - 1) / (8 * vmax);
    for (int i = 0; i < components; ++i)
        frame.coefficientBytes += mcusWide * hs[i] * mcusHigh * vs[i] * 64 * 2;
    // More than four components is no picture the decoder takes; counted as four at least.
    if (*count > 4) frame.coefficientBytes = frame.coefficientBytes / components * *count;
    return frame;
}

} // namespace

std::optional<JpegFrame> readJpegFrame(QIODevice& device) {
    // Without seeking, the position could not be put back.
    if (device.isSequential()) return std::nullopt;
    const KeptPosition kept(device);
    // The data must start with the start-of-image marker FFD8.
    if (!device.seek(0) || wordAt(device) != 0xFFD8) return std::nullopt;
    // A cap of 4096 segments bounds the walk through a file made of endless short segments.
    for (int segments = 0; segments < 4096; ++segments) {
        auto b = byteAt(device);
        while (b && *b != 0xFF) // bytes between segments are not the walk's to judge
            b = byteAt(device);
        while (b && *b == 0xFF) // fill bytes
            b = byteAt(device);
        if (!b) return std::nullopt;
        const int marker = *b;
        if (isFrameMarker(marker)) return frameOf(device, marker);
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // no frame before the data
        // TEM and RST0 to RST7 stand alone with no length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const auto length = wordAt(device);
        // The length counts its own two bytes, so the skip is length − 2; a length below 2 cannot
        // be a segment.
        if (!length || *length < 2 || !device.seek(device.pos() + *length - 2)) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace tavorin
