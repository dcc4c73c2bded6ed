#pragma once

#include <QDate>
#include <QIODevice>

#include <optional>

namespace tavorin {

class Database;

// The changes from the start of `from` to the end of `to` (either open) written to `out` as the history's
// CSV (see historyCsvLine), oldest first, in blocks as they are read: the memory stays the same whatever
// the history holds. False when a write failed; `out` then holds part of the export.
bool writeHistoryCsv(Database& param, std::optional<QDate> from, std::optional<QDate> to, QIODevice& out);

} // namespace tavorin
