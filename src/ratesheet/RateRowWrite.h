#pragma once

#include <QStringList>

namespace tavorin {

class Recordset;

// The positions by which the central-bank loadings write a row of `cours`.
namespace ratepos {
constexpr int Prix_Achat = 3;
constexpr int Prix_V = 4;
constexpr int Prix_A = 5;
constexpr int Prix_Vente = 6;
} // namespace ratepos

// Works the client and cession prices of the row being edited from its two central rates and its
// percentages (applyMargins) and sets them. Returns the columns left as they were.
QStringList applyMarginsToRow(Recordset& row);

} // namespace tavorin
