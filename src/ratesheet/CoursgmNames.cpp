/*
 * Gives the `cours` table a `nom_dev` column when it lacks one. Each row is then named after the
 * seeded dirham currency with the same code, ignoring case, and the whole change is committed as
 * one transaction.
 */
#include "ratesheet/CoursgmNames.h"

#include "startup/StandardCurrencies.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// Probes the column with a query that is closed at once. Only an unknown-column error means
// "absent"; any other DbError propagates.
bool hasNameColumn(Database& param) {
    try {
        param.openRecordset(QStringLiteral("select nom_dev from cours"), {}, RecordsetKind::Snapshot)
            ->close();
        return true;
    } catch (const DbError& e) {
        if (e.number() == dberr::UnknownColumn) return false;
        throw;
    }
}

// The seeded currencies are named as the central bank names them.
QString bankName(const QString& devise) {
    // The first seed whose code matches wins. If none matches, the result is empty.
    for (const CurrencySeed& c : dirhamCurrencies())
        if (c.devise.compare(devise, Qt::CaseInsensitive) == 0) return c.name;
    return {};
}

} // namespace

bool addCurrencyNames(Database& param) {
    if (hasNameColumn(param)) return false;
    // The column and the names are committed together, and only when the loop has finished.
    Transaction transaction(param);
    // NOCASE makes comparisons on the name ignore letter case.
    param.execute(QStringLiteral("ALTER TABLE cours ADD COLUMN nom_dev TEXT COLLATE NOCASE"));
    auto rows = param.openRecordset(QStringLiteral("select * from cours"));
    for (; !rows->eof(); rows->moveNext()) {
        const QString name = bankName(rows->value(QStringLiteral("devise")).toText());
        // Rows with no seeded match keep a null name.
        if (name.isEmpty()) continue;
        rows->edit();
        rows->setValue(QStringLiteral("nom_dev"), name);
        rows->update();
    }
    rows->close();
    transaction.commit();
    return true;
}

} // namespace tavorin
