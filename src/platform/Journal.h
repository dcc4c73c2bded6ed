#pragma once

#include "platform/Clock.h"

#include <QString>

namespace tavorin {

// The failure journal (C:\tavorin\journal.log): one line per failure, "dd/MM/yyyy HH:mm:ss<TAB>what
// <TAB>why", appended in UTF-8. Writing it never fails the caller: a journal that cannot be written
// is skipped.
class Journal {
public:
    Journal(QString localPath, const Clock& clock) : path_(std::move(localPath)), clock_(clock) {}
    void append(const QString& what, const QString& why) const;
    const QString& path() const { return path_; }

private:
    QString path_;
    const Clock& clock_;
};

} // namespace tavorin
