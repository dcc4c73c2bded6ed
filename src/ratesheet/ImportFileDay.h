#pragma once

#include <QDate>
#include <QString>

namespace tavorin {

// The day a file of rates holds, and how it was told.
struct ImportFileDay {
    QDate day; // invalid when nothing tells
    QString how;
};

// The day a file of rates says it holds: a date written at its head (15/03/2024, 15-03-2024,
// 15.03.2024, 2024-03-15), else one in its name as the bank's downloads have it (CBBET15032024.csv),
// else the day the file was last written. `head` is its first rows, `name` its name as the office
// writes it, `localPath` the file.
ImportFileDay importFileDay(const QString& head, const QString& name, const QString& localPath);

} // namespace tavorin
