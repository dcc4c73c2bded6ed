/*
 * Reads the published prices for a board in one blocking exchange, and publishes an office's
 * prices to the chain. readCentralPrices runs the shared price statement inside a read-only
 * repeatable-read transaction and turns its rows into a CentralRead through centralReadOf.
 * publishCentralPrices first reads and checks every row of the office's `cours`, then, in one
 * write transaction, upserts currencies and prices, deletes the prices no longer published and
 * queues the boards' notification.
 */
#include "central/CentralPrices.h"

#include "central/CentralPriceQuery.h"
#include "central/CentralSchema.h"
#include "central/PgConnection.h"
#include "history/PriceGate.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

CentralRead readCentralPrices(PgConnection& db, const QStringList& codes) {
    QString error;
    std::optional<PgRows> rows;
    const PgStatement statement = centralPricesStatement(codes);
    const bool done =
        inTransaction(db, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), &error, [&] {
            rows = db.exec(statement.sql, statement.params, &error);
            return rows.has_value();
        });
    // The lambda returns true only when the statement gave rows, so `*rows` below is reached only
    // with rows; any failure of the transaction becomes the read's one failure, with `answered`
    // false.
    if (!done) return CentralRead{{}, {QStringLiteral("base centrale : ") + error}, false};
    return centralReadOf(*rows);
}

int publishCentralPrices(Database& param, const QString& nationalCode, const QString& source,
                         PgConnection& db, QString* error) {
    struct Row {
        QString devise, name, order;
        Money buy, sell;
    };
    // Every row is checked before the central transaction opens, so a currency that fails midway
    // leaves the central tables exactly as they were.
    std::vector<Row> rows;
    auto rs = param.openRecordset(QStringLiteral("select * from cours where devise<>? order by nombreTC"),
                                  {nationalCode}, RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const QString devise = rs->value(QStringLiteral("devise")).toText();
        const std::optional<Money> buy = rs->value(QStringLiteral("Prix_Achat")).toMoney();
        const std::optional<Money> sell = rs->value(QStringLiteral("Prix_Vente")).toMoney();
        // Publishing a chain's prices with one of them missing would be a wrong price on every board.
        if (!buy || !sell) {
            rs->close();
            *error = QStringLiteral("la devise « %1 » n'a pas de prix d'achat et de vente").arg(devise);
            return -1;
        }
        // Every board would refuse it, and keep yesterday's prices of every currency.
        ChangedPrices judged{devise, {}, {}};
        // Only the after-values of the two client columns are filled; the before-values stay
        // empty.
        judged.after[int(PriceColumn::ClientBuy)] = FieldValue(*buy);
        judged.after[int(PriceColumn::ClientSell)] = FieldValue(*sell);
        if (const auto faults = priceFaults(judged, QLatin1Char(',')); !faults.empty()) {
            rs->close();
            *error = QStringLiteral("prix refusé, rien de publié : ") + faults.front().text();
            return -1;
        }
        const std::optional<std::int64_t> order = rs->value(QStringLiteral("nombreTC")).toInteger();
        // A missing or non-integer nombreTC gives an empty string, which the insert turns into
        // NULL through NULLIF($3, '').
        rows.push_back({devise, rs->value(QStringLiteral("nom_dev")).toText(),
                        order ? QString::number(*order) : QString(), *buy, *sell});
    }
    rs->close();
    const bool done = inTransaction(db, QStringLiteral("BEGIN"), error, [&] {
        for (const Row& r : rows) {
            if (!db.run(
                    QStringLiteral("INSERT INTO central.currencies (devise, name, nombre_tc) "
                                   "VALUES ($1, $2, NULLIF($3, '')::integer) ON CONFLICT (devise) DO UPDATE "
                                   "SET name = excluded.name, nombre_tc = excluded.nombre_tc"),
                    {r.devise, r.name, r.order}, error) ||
                !db.run(
                    QStringLiteral("INSERT INTO central.prices (devise, prix_achat, prix_vente, source, "
                                   "published_at) VALUES ($1, $2, $3, $4, now()) ON CONFLICT (devise) DO "
                                   "UPDATE SET prix_achat = excluded.prix_achat, prix_vente = "
                                   "excluded.prix_vente, source = excluded.source, published_at = now()"),
                    {r.devise, r.buy.plainText(QLatin1Char('.')), r.sell.plainText(QLatin1Char('.')), source},
                    error))
                return false;
        }
        // A currency the office no longer has is taken off the chain, not left at its last price.
        QStringList codes;
        // Each code is quoted and escaped as in the price query's text[] literal, so a code such
        // as a"b stays one element, "a\"b".
        for (const Row& r : rows)
            codes << QLatin1Char('"') + QString(r.devise).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                                            .replace(QLatin1Char('"'), QStringLiteral("\\\""))
                   + QLatin1Char('"');
        const QString published = QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}');
        // With no rows the literal is {}, and since nothing equals ANY of an empty array, every
        // price row is deleted.
        if (!db.run(QStringLiteral("DELETE FROM central.prices WHERE NOT (devise = ANY($1::text[]))"), {published},
                    error))
            return false;
        // Delivered at the commit, and only if it commits.
        return db.run(QStringLiteral("SELECT pg_notify($1, '')"), {kCentralChannel}, error);
    });
    // The count is the number of currencies published: 0 when `cours` holds only the national
    // currency.
    return done ? int(rows.size()) : -1;
}

} // namespace tavorin
