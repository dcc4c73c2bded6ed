/*
 * Recomputes a `cours` row's client and cession prices from its central rates and percentages,
 * then writes them back into the row.
 */
#include "ratesheet/RateRowWrite.h"

#include "ratesheet/RowMargins.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

std::optional<Money> moneyAt(const Recordset& row, int position) {
    return row.value(position).toMoney();
}

std::optional<Money> moneyOf(const Recordset& row, const char* column) {
    return row.value(QLatin1String(column)).toMoney();
}

} // namespace

QStringList applyMarginsToRow(Recordset& row) {
    using namespace ratepos;
    // Four values are read by position (ratepos) and four by column name, in the order RowPrices
    // takes them.
    RowPrices prices{moneyAt(row, Prix_A),     moneyAt(row, Prix_V),    moneyOf(row, "taux_a"),
                     moneyOf(row, "taux_v"),   moneyOf(row, "taux_bq"), moneyAt(row, Prix_Achat),
                     moneyAt(row, Prix_Vente), moneyOf(row, "prix_c")};
    const QStringList kept = applyMargins(prices);
    // Only results that applyMargins left with a value are written; the others keep the row's
    // column.
    if (prices.prix_c) row.setValue(QStringLiteral("prix_c"), *prices.prix_c);
    if (prices.Prix_Achat) row.setValue(Prix_Achat, *prices.Prix_Achat);
    if (prices.Prix_Vente) row.setValue(Prix_Vente, *prices.Prix_Vente);
    return kept;
}

} // namespace tavorin
