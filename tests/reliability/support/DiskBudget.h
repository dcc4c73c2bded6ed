#pragma once

#include <QString>

#include <cstdint>

namespace tavorin::test {

// A disk that fills up, for the database files of one path, without root and without a file system
// of its own: a thin layer over SQLite's own file access that lets the files whose path starts with
// a given prefix write `bytes` more bytes, then fails every further write the way a full disk does
// (SQLITE_FULL). Other files (the journal, the back office) write as usual. The layer is SQLite's
// default once installed; only files opened after that go through it, so install it before the
// program opens its databases. The limit ends with the object.
class DiskBudget {
public:
    static void install();

    DiskBudget(const QString& pathPrefix, std::int64_t bytes);
    ~DiskBudget();
    DiskBudget(const DiskBudget&) = delete;
    DiskBudget& operator=(const DiskBudget&) = delete;

    // How many writes were refused, and how many bytes written, since the limit was set.
    int refusedWrites() const;
    std::int64_t used() const;
    // Room freed: the files write as usual again.
    void lift();
};

} // namespace tavorin::test
