#pragma once

#include <QString>

namespace tavorin {

// Whole text files in UTF-8, for the kiosk page and its template. Both take a local path and throw
// KioskError when the file cannot be read or written.

// The whole file decoded as UTF-8; a leading byte-order mark is not part of the text.
QString ReadUtf8File(const QString& localPath);

// Writes the text as UTF-8 with a byte-order mark, replacing any existing file. The text goes to a
// temporary file that is then renamed over the target, so a browser reloading the page never reads
// half of it.
void WriteUtf8File(const QString& localPath, const QString& text);

} // namespace tavorin
