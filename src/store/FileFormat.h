#pragma once

#include <QByteArray>
#include <QString>

namespace tavorin {

// Which engine a database file needs, told by its first bytes.
enum class FileFormat {
    Sqlite,    // plain SQLite (or an empty file, which SQLite takes as a new database)
    Jet,       // the desktop engine's own file (Jet 3/4 or ACE)
    Encrypted, // anything else: an SQLCipher file, whose header is ciphered too
};

// The number of leading bytes that detectFileFormat looks at.
constexpr int kFormatHeaderSize = 32;

FileFormat detectFileFormat(const QByteArray& header);

// True when the file exists, can be read and starts as a Jet file.
bool isJetFile(const QString& localPath);

} // namespace tavorin
