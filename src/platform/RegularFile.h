#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace tavorin {

// The one way the office's files are opened. Only a regular file, or for reading a link to one, is
// taken: a pipe, a device, a socket or a folder in its place is refused at once, and so is a link
// where the program writes. Opening a pipe that no one writes
// to, or reading one, would hold the program for ever, so nothing is opened in a way that waits.
class RegularFile {
public:
    enum class Access {
        Read,
        AppendOrCreate, // writes go to the end; a missing file is made
    };
    enum class Refusal {
        None,       // open
        Missing,    // nothing of that name (or an empty path)
        NotRegular, // a pipe, a device, a socket, a folder
        Unreadable, // there, but the system refuses it (permissions, ...)
    };

    // Opens without waiting, checks what was opened (so a link switched meanwhile cannot slip a
    // device in), then makes the descriptor blocking again for ordinary reads and writes.
    static RegularFile open(const QString& localPath, Access access = Access::Read);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    bool isOpen() const { return fd_ >= 0; }
    Refusal refusal() const { return refusal_; }
    // Why it was refused, in the staff's words ("n'est pas un fichier ordinaire"); empty when open.
    const QString& reason() const { return reason_; }
    int descriptor() const { return fd_; }
    // The file's size when it was opened.
    qint64 size() const { return size_; }

    // Hands the descriptor to `file` (read-only or append, as opened), which closes it from then on.
    // False, and `file` left closed, when this holds no open file.
    bool handTo(QFile& file);

private:
    RegularFile(int fd, Access access, qint64 size) : fd_(fd), access_(access), size_(size) {}
    RegularFile(Refusal refusal, QString reason) : refusal_(refusal), reason_(std::move(reason)) {}
    void close();

    int fd_ = -1;
    Access access_ = Access::Read;
    qint64 size_ = 0;
    Refusal refusal_ = Refusal::None;
    QString reason_;
};

// For a library that opens a file by its name (SQLite, the Jet reader): whether `localPath` is a
// regular file that can be read, found by the same open that never waits, then closed again.
struct FileCheck {
    RegularFile::Refusal refusal = RegularFile::Refusal::None;
    QString reason; // empty when ok
    bool ok() const { return refusal == RegularFile::Refusal::None; }
};
FileCheck checkRegularFile(const QString& localPath);

} // namespace tavorin
