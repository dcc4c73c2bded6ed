#pragma once

#include "platform/Money.h"

#include <QString>
#include <QStringList>

#include <functional>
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
    // Rows named one by one (skipped rows, names the office does not want); the others are counted.
    static constexpr int kNamed = 10;
    // Rows shown to the staff; the others are counted.
    static constexpr int kShownRows = 40;

    QString shown;          // the first rows as the staff are shown them: LF between rows, each cut short
    bool shownWhole = true; // `shown` is the whole file: no row left out or cut
    int rowCount = 0;       // the rows of the file, an empty last row not counted
    std::vector<BamCsvRow> rows;
    std::vector<BamSkippedRow> skipped; // the first kNamed rows without a name
    int skippedCount = 0;
    std::vector<BamCsvRow> others; // the first kNamed rows whose name the reader did not want
    int otherCount = 0;
};

// Reads an export as the loaders read it. Rows end at LF, CR LF or a lone CR alike (the bank separates
// them by LF; a copy saved on Windows has CR LF). Rows 0 and 1 are headings, and so is every row after
// them up to the first that holds a number after its name, whatever their count: such rows are passed
// over in silence unless `wanted` takes their name (a currency whose rates are all unreadable). Each row
// is cut at ";": field 0 is the currency name between quotes, the others are rates with the decimal
// comma. A name without quotes is taken as it stands, blanks around it trimmed. An empty row is passed
// over; a row whose name is empty is skipped with its reason. With `wanted`, a row whose name it does not
// take is counted among the others and only the first few are kept, so that a file of noise costs what
// the office's rows cost.
//
// Takes any text and never fails: it is the first thing a downloaded file meets.
BamCsv parseBamCsv(const QString& fileText, const std::function<bool(const QString& name)>& wanted = {});

} // namespace tavorin
