#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavorin {

// Utf8OrWindows1252: files the office edits by hand, which today's editors save in UTF-8 and older
// ones in the ANSI code page. Read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252;
// written as Windows-1252.
enum class TextEncoding { Windows1252, Utf8, Utf8OrWindows1252 };

QString decodeWindows1252(const QByteArray& bytes);
// Characters that the code page has no place for become '?'.
QByteArray encodeWindows1252(const QString& text);

// The text of a file's bytes in `encoding`; a UTF-8 byte order mark is dropped.
QString decodeText(QByteArray bytes, TextEncoding encoding);

// Lines as the sequential line reader sees them: CR LF, a lone CR or a lone LF ends a line; a last
// line without an ending still counts; an ending at the very end adds no empty line. Each line is handed
// to `line` as a view into `text`, in order, until it returns false: nothing is kept of the lines
// passed, so 64 MB of line feeds cost no more than the text itself.
void forEachLine(QStringView text, const std::function<bool(QStringView line)>& line);
// The first `maxLines` lines (all of them when negative), as a list: only for texts of a few lines.
QStringList splitLines(const QString& text, qsizetype maxLines = -1);

struct TextFileResult {
    std::optional<QString> text; // set on success
    QString error;               // why not, otherwise
};

// The largest text file read: several times a rate file of a million lines.
constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;

// Reads a regular file of at most kMaxTextFileBytes. Anything else (a pipe, a device, a folder, a
// link to one of them) is refused without waiting on it, and a larger file is refused unread.
TextFileResult readTextFile(const QString& localPath, TextEncoding encoding);
// Writes to a temporary file beside the target and renames it over the target, so a reader never
// sees half a file; never through a link, nor over anything but a regular file of the program's own
// (see FileReplace.h). Returns an empty text on success, otherwise the reason.
QString writeTextFileAtomic(const QString& localPath, const QString& text, TextEncoding encoding);

} // namespace tavorin
