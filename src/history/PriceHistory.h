#pragma once

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tavorin {

class Database;

// One change of a price, as the history keeps it.
struct HistoryRow {
    QDateTime time; // invalid when read with RowTimes::AsStored
    QString stored; // the time as the history stores it ("2026-12-13T09:15:00")
    QString code;
    std::optional<Money> oldBuy, newBuy, oldSell, newSell;
    QString source;
};

// Hands `each` the changes from the start of `from` to the end of `to` (either open), oldest first, one
// at a time, until it returns false: memory stays the same whatever the number of changes.
// AsStored leaves `time` unset: a local time costs a time-zone conversion, far dearer than the rest of a
// row, which a listing of millions of rows can do without (see historyLine).
enum class RowTimes { Parsed, AsStored };
void forEachChange(Database& param, std::optional<QDate> from, std::optional<QDate> to,
                   const std::function<bool(const HistoryRow&)>& each, RowTimes times = RowTimes::Parsed);
// The same, gathered (for a bounded span).
std::vector<HistoryRow> historyBetween(Database& param, std::optional<QDate> from, std::optional<QDate> to);

// The buying and selling prices of each currency in force at the end of `day`: its last change up to
// then. Currencies changed only later are missing. With `codes`, only those (without regard to case),
// and the history is read back only as far as it takes to find them.
struct PriceInForce {
    QString code;
    std::optional<Money> buy, sell;
};
std::vector<PriceInForce> pricesAtClose(Database& param, const QDate& day, const QStringList& codes = {});

// From when on the history tells every price in force: the latest cut of its pruning (none when it was
// never pruned). Before it, the changes that say which prices were in force may be gone.
std::optional<QDateTime> historyReach(Database& param);

// The time of the oldest price among `codes` (all currencies when empty); none when no price has a time.
std::optional<QDateTime> oldestPriceTime(Database& param, const QStringList& codes);

} // namespace tavorin
