#pragma once

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavorin {

class Database;

// One change of a price, as the history keeps it.
struct HistoryRow {
    QDateTime time;
    QString code;
    std::optional<Money> oldBuy, newBuy, oldSell, newSell;
    QString source;
};

// The changes from the start of `from` to the end of `to` (either open), oldest first.
std::vector<HistoryRow> historyBetween(Database& param, std::optional<QDate> from, std::optional<QDate> to);

// The buying and selling prices of each currency in force at the end of `day`: its last change up to
// then. Currencies changed only later are missing.
struct PriceInForce {
    QString code;
    std::optional<Money> buy, sell;
};
std::vector<PriceInForce> pricesAtClose(Database& param, const QDate& day);

// Drops the changes older than `days` days before `now`, in one statement; returns how many.
int dropHistoryBefore(Database& param, const QDateTime& now, int days);

// The time of the oldest price among `codes` (all currencies when empty); none when no price has a time.
std::optional<QDateTime> oldestPriceTime(Database& param, const QStringList& codes);

} // namespace tavorin
