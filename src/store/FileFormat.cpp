#include "store/FileFormat.h"

#include "platform/RegularFile.h"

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
    // A pipe in its place is no Jet file, and is not waited on.
    RegularFile opened = RegularFile::open(localPath);
    QFile file;
    return opened.handTo(file) && detectFileFormat(file.read(kFormatHeaderSize)) == FileFormat::Jet;
}

} // namespace tavorin
