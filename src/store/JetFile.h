#pragma once

#include "store/DbError.h"
#include "store/JetTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavorin {

// A file of the desktop engine (Jet 3, Jet 4 or ACE), opened for reading through mdbtools. The file
// stays open until the object goes; each read takes the table's pages as they are at that moment.
class JetFile {
public:
    // Throws DbError: 3024 when the file does not exist, 3000 when it is no readable Jet file.
    static std::unique_ptr<JetFile> open(const QString& localPath);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    const QString& path() const { return path_; }
    // The tables the file's users made, without the engine's own (MSys...).
    QStringList tableNames() const;
    // Every column and row of a table (its name without regard to case, the engine's own tables too);
    // nullopt when the file has no such table. Throws DbError when the table cannot be read.
    std::optional<JetTable> readTable(const QString& name) const;

private:
    struct Handle;
    JetFile(QString path, std::unique_ptr<Handle> handle);

    QString path_;
    std::unique_ptr<Handle> handle_;
};

// The error for a file that has a Jet header but cannot be read as one.
DbError unreadableJetFile(const QString& localPath);

} // namespace tavorin
