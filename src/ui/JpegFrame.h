#pragma once

#include <QtGlobal>

#include <optional>

class QIODevice;

namespace tavorin {

// The frame header of a JPEG, read by walking its segments (no pixel decoded, the device's position
// kept). Baseline decoding streams; a progressive one holds every coefficient of the frame.
struct JpegFrame {
    bool progressive = false;
    // Bytes of the coefficients of the whole frame, at the decoder's padding to whole blocks.
    qint64 coefficientBytes = 0;
};
// None when the device holds no JPEG, or its frame header cannot be found.
std::optional<JpegFrame> readJpegFrame(QIODevice& device);

} // namespace tavorin
