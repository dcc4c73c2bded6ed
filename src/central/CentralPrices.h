#pragma once

#include "platform/Money.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavorin {

class Database;
class PgConnection;

struct CentralPrice {
    QString devise;
    Money buy, sell;
};

// The prices headquarters published for `codes` (the office's currencies, the national one aside), read
// in one transaction; other rows are not read. All or nothing: a row whose price is no number (null,
// NaN, out of range) makes the whole read fail with its reason, so a board never shows half of a
// publish.
struct CentralRead {
    std::vector<CentralPrice> prices;
    QStringList failures;
    // Whether the server answered: before its first answer a link's read is empty, which must not be
    // taken for a publish that holds no currency.
    bool answered = false;
    bool ok() const { return failures.isEmpty(); }
};
CentralRead readCentralPrices(PgConnection& db, const QStringList& codes);

// Publishes the rows of `cours` of an office's parameter database but the national currency, in one
// transaction that ends with a notification to the boards. `source` says who published (the
// office). The number of prices published, or -1 with `error` set.
int publishCentralPrices(Database& param, const QString& nationalCode, const QString& source,
                         PgConnection& db, QString* error);

} // namespace tavorin
