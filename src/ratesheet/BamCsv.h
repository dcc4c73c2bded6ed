#pragma once

#include "platform/Money.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavorin {

// One currency row of a Bank Al-Maghrib export.
struct BamCsvRow {
    int row = 0;        // its number in the file, from 0 (rows 0 and 1 are headings)
    QString name;       // field 0 without its enclosing quotes: the rate row's `nom_dev`
    QStringList fields; // the fields after the name, as written (field 1 first)

    // Field `n` (1 = the first after the name) as an amount with the decimal comma; none when the
    // row has no such field or it holds no number.
    std::optional<Money> rate(int n) const;
    QString text(int n) const; // field `n` as written, empty when missing
};

// A row from row 2 on that was skipped, and why.
struct BamSkippedRow {
    int row = 0;
    QString reason;
};

struct BamCsv {
    QString text; // the file as the staff are shown it: rows separated by LF, no ending at the end
    std::vector<BamCsvRow> rows;
    std::vector<BamSkippedRow> skipped;
};

// Reads an export as the loaders read it. Rows end at LF, CR LF or a lone CR alike (the bank separates
// them by LF; a copy saved on Windows has CR LF). Rows 0 and 1 are headings. Each row is cut at ";":
// field 0 is the currency name between quotes, the others are rates with the decimal comma. A name
// without quotes is taken as it stands, blanks around it trimmed. An empty row is passed over; a row
// whose name is empty is skipped with its reason.
//
// Takes any text and never fails: it is the first thing a downloaded file meets.
BamCsv parseBamCsv(const QString& fileText);

} // namespace tavorin
