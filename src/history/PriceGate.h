#pragma once

#include "platform/Money.h"
#include "store/FieldValue.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tavorin {

class Database;

// The largest amount a price or a market quote may be: no currency costs a million units of the
// national currency for the quantity it is quoted for, and a value past it is a misread file or
// answer (the money type's own ceiling is some 922 thousand billion).
inline constexpr Money kPriceCeiling = Money::fromUnits(1'000'000);

// The four price columns of `cours` that the gate judges.
enum class PriceColumn { ClientBuy, ClientSell, BankBuy, BankSell };

// One row of `cours` changed by a step, each price column before and after; a column the table lacks,
// or one the step left as it was, holds the same value on both sides.
struct ChangedPrices {
    QString code;
    std::array<FieldValue, 4> before, after; // by PriceColumn
};

// A value no price may take, refused whatever the settings: not a number (a text, an infinity,
// nothing), zero or below, beyond kPriceCeiling, the office's buying price above its selling price.
struct PriceFault {
    QString code;
    QString what; // "achat 0,000 nul ou négatif"
    QString text() const { return code + QStringLiteral(" : ") + what; }
};

// A change within the plain bounds that moved further than the office's limit: the staff must say yes.
struct HeldMove {
    QString code;
    PriceColumn column = PriceColumn::ClientBuy;
    Money from, to;
    int percent = 0;
    // "EUR : 10,820 → 108,200 (+900 %)"; a bank rate is named: "EUR : achat banque 10,820 → …"
    QString text(QChar decimalSeparator) const;
};

// What the gate makes of one changed row. Faults first: a row with a fault is not judged for moves.
std::vector<PriceFault> priceFaults(const ChangedPrices& row, QChar decimalSeparator);
std::optional<HeldMove> wildMove(const ChangedPrices& row, double maxMovePercent);

// Sets up, on this connection of the parameter database, the temporary trigger that records every row
// of `cours` whose price columns a statement changes in a way that may be refused or held, and empties
// its record. The engine passes over changes surely within bounds (whole ten-thousandths, positive,
// under the ceiling, in order, a move short of the limit by a margin that rounding cannot cross);
// each row it keeps is judged by priceFaults and wildMove. A temporary trigger belongs to this
// connection only: other programs' writes are not ours to judge, and a file whose own triggers were
// dropped still passes every write of this program through the gate.
void armPriceGate(Database& param, std::optional<double> maxMovePercent);

// The rows recorded since armPriceGate, in the order of their writes.
std::vector<ChangedPrices> gatedRows(Database& param);

} // namespace tavorin
