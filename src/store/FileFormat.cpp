#include "store/FileFormat.h"

#include <QFile>

namespace tavorin {

FileFormat detectFileFormat(const QByteArray& header) {
    if (header.isEmpty()) return FileFormat::Sqlite;
    if (header.startsWith(QByteArrayView("SQLite format 3\0", 16))) return FileFormat::Sqlite;
    const QByteArrayView engineName = QByteArrayView(header).sliced(qMin<qsizetype>(4, header.size()));
    if (engineName.startsWith("Standard Jet DB") || engineName.startsWith("Standard ACE DB"))
        return FileFormat::Jet;
    return FileFormat::Encrypted;
}

bool isJetFile(const QString& localPath) {
    QFile file(localPath);
    return file.open(QIODevice::ReadOnly) &&
           detectFileFormat(file.read(kFormatHeaderSize)) == FileFormat::Jet;
}

} // namespace tavorin
