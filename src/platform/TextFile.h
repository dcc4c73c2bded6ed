#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavorin {

enum class TextEncoding { Windows1252, Utf8 };

QString decodeWindows1252(const QByteArray& bytes);
// Characters that the code page has no place for become '?'.
QByteArray encodeWindows1252(const QString& text);

// Lines as the sequential line reader sees them: CR LF, a lone CR or a lone LF ends a line; a last
// line without an ending still counts; an ending at the very end adds no empty line.
QStringList splitLines(const QString& text);

struct TextFileResult {
    std::optional<QString> text; // set on success
    QString error;               // why not, otherwise
};

TextFileResult readTextFile(const QString& localPath, TextEncoding encoding);
// Writes to a temporary file beside the target and renames it over the target, so a reader never
// sees half a file. Returns an empty text on success, otherwise the reason.
QString writeTextFileAtomic(const QString& localPath, const QString& text, TextEncoding encoding);

} // namespace tavorin
