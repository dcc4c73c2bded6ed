#include "platform/TextFile.h"

#include "platform/FileReplace.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QStringDecoder>

#include <array>
#include <utility>

namespace tavorin {

namespace {

// Bytes 0x80..0x9F. The five bytes the code page leaves undefined map to the C1 control of the same
// number, as Windows does, so every byte survives a decode and encode.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return char(0x80 + i);
    return '?';
}

QByteArray encode(const QString& text, TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : encodeWindows1252(text);
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte));
    }
    return text;
}

QByteArray encodeWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one '?', not one per half of its surrogate pair.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        bytes.append(encodeOne(c.unicode()));
    }
    return bytes;
}

QString decodeText(QByteArray bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Windows1252) return decodeWindows1252(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    if (encoding == TextEncoding::Utf8OrWindows1252) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        return utf8.hasError() ? decodeWindows1252(bytes) : text;
    }
    return QString::fromUtf8(bytes);
}

void forEachLine(QStringView text, const std::function<bool(QStringView line)>& line) {
    // Plain code units: the loop runs over every character of texts up to the 64 MB bound.
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const char16_t* start = begin;
    for (const char16_t* p = begin; p != end; ++p) {
        if (*p != u'\r' && *p != u'\n') continue;
        if (!line(QStringView(start, p))) return;
        if (*p == u'\r' && p + 1 != end && p[1] == u'\n') ++p;
        start = p + 1;
    }
    if (start != end) line(QStringView(start, end));
}

QStringList splitLines(const QString& text, qsizetype maxLines) {
    QStringList lines;
    if (maxLines == 0) return lines;
    forEachLine(text, [&](QStringView line) {
        lines.append(line.toString());
        return maxLines < 0 || lines.size() < maxLines;
    });
    return lines;
}

TextFileResult readTextFile(const QString& localPath, TextEncoding encoding) {
    const auto failed = [&](const QString& why) {
        return TextFileResult{std::nullopt, QStringLiteral("impossible de lire %1 : %2").arg(localPath, why)};
    };
    const QString tooLarge = QStringLiteral("plus de %1 Mo").arg(kMaxTextFileBytes / (1024 * 1024));
    RegularFile opened = RegularFile::open(localPath);
    if (!opened.isOpen()) return failed(opened.reason());
    if (opened.size() > kMaxTextFileBytes) return failed(tooLarge);
    QFile file;
    if (!opened.handTo(file)) return failed(file.errorString());
    // A file that grows while it is read is still read no further than the bound.
    QByteArray bytes;
    bytes.reserve(qsizetype(opened.size()));
    for (;;) {
        const QByteArray part = file.read(1024 * 1024);
        if (part.isEmpty()) break;
        bytes += part;
        if (bytes.size() > kMaxTextFileBytes) return failed(tooLarge);
    }
    if (file.error() != QFileDevice::NoError) return failed(file.errorString());
    return {decodeText(std::move(bytes), encoding), {}};
}

QString writeTextFileAtomic(const QString& localPath, const QString& text, TextEncoding encoding) {
    return replaceFile(localPath, encode(text, encoding));
}

} // namespace tavorin
