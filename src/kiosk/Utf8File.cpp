#include "kiosk/Utf8File.h"

#include "kiosk/KioskError.h"
#include "platform/TextFile.h"

namespace tavorin {

QString ReadUtf8File(const QString& localPath) {
    TextFileResult file = readTextFile(localPath, TextEncoding::Utf8);
    if (!file.text)
        throw KioskError(kioskerr::StreamCannotOpen,
                         QStringLiteral("Impossible d'ouvrir le fichier : ") + localPath);
    return std::move(*file.text);
}

void WriteUtf8File(const QString& localPath, const QString& text) {
    // The mark makes a browser read the page as UTF-8 even when its template declares no charset.
    const QString error = writeTextFileAtomic(localPath, QChar(0xFEFF) + text, TextEncoding::Utf8);
    if (!error.isEmpty())
        throw KioskError(kioskerr::StreamWriteFailed,
                         QStringLiteral("Échec de l'écriture dans le fichier : ") + localPath);
}

} // namespace tavorin
