#pragma once

#include <QString>

namespace tavorin {

class Journal;

// The journal lines of one loading's details (rows skipped, names no currency has, rates that are no
// number, currencies left as they were): the first ones named, each cut to a sane length, the others
// counted on one line at the end, as the rate file's reader does. A file of noise costs a dozen lines,
// not one per row.
class LoadingJournal {
public:
    static constexpr int kNamed = 10;

    // `what` heads the line that counts the details not named.
    LoadingJournal(const Journal& journal, QString what) : journal_(journal), what_(std::move(what)) {}
    LoadingJournal(const LoadingJournal&) = delete;
    LoadingJournal& operator=(const LoadingJournal&) = delete;
    ~LoadingJournal() { finish(); }

    void add(const QString& what, const QString& why);
    // Details a reader counted without keeping them.
    void addUnnamed(qint64 count) { unnamed_ += count; }
    // The line that counts the details not named, if any.
    void finish();

private:
    const Journal& journal_;
    QString what_;
    int named_ = 0;
    qint64 unnamed_ = 0;
};

} // namespace tavorin
