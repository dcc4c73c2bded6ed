#pragma once

#include "platform/Money.h"

#include <QStringList>

#include <optional>

namespace tavorin {

// The money columns of a stored rate row that the margins work on, named after the columns. An empty
// optional is a column that holds no value (NULL).
struct RowPrices {
    std::optional<Money> Prix_A;     // central bank's buying rate (dinar: its single rate)
    std::optional<Money> Prix_V;     // central bank's selling rate (dinar: the same rate)
    std::optional<Money> taux_a;     // buying margin in percent
    std::optional<Money> taux_v;     // selling margin in percent
    std::optional<Money> taux_bq;    // cession rate in percent
    std::optional<Money> Prix_Achat; // client buying price
    std::optional<Money> Prix_Vente; // client selling price
    std::optional<Money> prix_c;     // cession price
    bool operator==(const RowPrices&) const = default;
};

// Sets `prix_c`, `Prix_Achat` and `Prix_Vente`, in that order, from the central rate of `Prix_A` and
// `Prix_V` and the row's percentages, each as its text form rounds it. Returns the names of the columns
// left as they were because a value they need is missing.
QStringList applyMargins(RowPrices& row);

} // namespace tavorin
