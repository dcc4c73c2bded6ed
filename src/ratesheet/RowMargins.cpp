/*
 * Recomputes a stored row's cession, client buying and client selling prices from the central rate
 * of its two bank columns and its percentages.
 */
#include "ratesheet/RowMargins.h"

#include "ratesheet/CentralRate.h"
#include "ratesheet/ClientPrices.h"

namespace tavorin {

QStringList applyMargins(RowPrices& row) {
    std::optional<Money> rate;
    // For the dinar both columns hold the one rate, whose middle is that rate.
    if (row.Prix_A && row.Prix_V) rate = central(*row.Prix_A, *row.Prix_V);

    QStringList unchanged;
    const auto set = [&](std::optional<Money>& column, const std::optional<Money>& percent, const char* name,
                         Money (*price)(Money, Money)) {
        // Without a central rate all three columns are named; a missing percentage names only its
        // own column.
        if (rate && percent)
            column = price(*rate, *percent);
        else
            unchanged.append(QString::fromLatin1(name));
    };
    set(row.prix_c, row.taux_bq, "prix_c", cessionAmount);
    set(row.Prix_Achat, row.taux_a, "Prix_Achat", clientBuyAmount);
    set(row.Prix_Vente, row.taux_v, "Prix_Vente", clientSellAmount);
    return unchanged;
}

} // namespace tavorin
