/*
 * Writes one BCT rate per currency code into its `cours` row as both central-bank rates, first
 * scaled to the row's own `unite`, then sets the row's margins from it. Every row goes through one
 * PriceChange that commits only when the gate accepts or the staff confirm; a decline empties the
 * report.
 */
#include "ratesheet/BctRates.h"

#include "ratesheet/ExactRatio.h"
#include "ratesheet/RateRowWrite.h"
#include "ratesheet/RateStep.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// The bank's rate for its own unit brought to the office's `unite`: rate × office unit ÷ bank unit,
// to the nearest ten-thousandth. The rate as it stands when the page gives no unit; none when the row
// has no unit to bring it to.
std::optional<Money> forOfficeUnit(const Recordset& row, const BctRate& rate) {
    if (rate.bankUnit <= 0) return rate.rate;
    const std::optional<Money> unit = row.value(QStringLiteral("unite")).toMoney();
    if (!unit || *unit <= Money()) return std::nullopt;
    // Money is scaled by kScale, so that factor is divided back out of the office unit's raw
    // value; a rate of 3.2500 for a bank unit of 10 and an office unit of 1 gives 3.2500 × 1 ÷ 10
    // = 0.3250.
    const Money converted = exact::amountOfSteps(
        exact::divideRounded(exact::Wide(rate.rate.raw()) * unit->raw(),
                             exact::Wide(rate.bankUnit) * Money::kScale, exact::Tie::ToEven),
        1);
    // A rate too small to outlast the rounding is refused rather than written as nothing.
    if (converted <= Money()) return std::nullopt;
    return converted;
}

void writeRate(Recordset& row, const QString& code, Money rate, const QDateTime& today, QStringList& kept) {
    row.edit();
    row.setValue(ratepos::Prix_A, rate);
    row.setValue(ratepos::Prix_V, rate);
    for (const QString& column : applyMarginsToRow(row))
        kept << code + QStringLiteral(" : ") + column;
    row.setValue(QStringLiteral("Date_MAJ"), today);
    row.update();
}

} // namespace

BctWriteReport writeBctRates(Database& param, const std::vector<BctRate>& rates, const QDateTime& today,
                             const PriceStamp& stamp, const PriceQuestion& ask) {
    BctWriteReport report;
    PriceChange change(param, stamp);
    for (const BctRate& rate : rates) {
        // `kept` joins the report only once the row was written, so a row that throws adds no kept
        // prices.
        QStringList kept;
        try {
            auto row =
                param.openRecordset(QStringLiteral("select * from cours where devise = ?"), {rate.code});
            if (row->eof()) {
                report.unknownCodes << rate.code;
                continue;
            }
            const std::optional<Money> officeRate = forOfficeUnit(*row, rate);
            // An empty or non-positive `unite` on the row is a failure, not an unknown code.
            if (!officeRate) {
                report.failures << QStringLiteral(
                                       "%1 : cours de la BCT pour %2, unité du bureau vide ou nulle")
                                       .arg(rate.code)
                                       .arg(rate.bankUnit);
                continue;
            }
            writeRate(*row, rate.code, *officeRate, today, kept);
            row->close();
        } catch (...) {
            report.failures << rate.code + QStringLiteral(" : ") + currentFailure();
            continue;
        }
        report.written << rate.code;
        report.pricesKept << kept;
    }
    if (!change.commitIfConfirmed(ask)) {
        report = BctWriteReport();
        report.declined = true;
        report.refused = change.refused();
        report.notWritten = change.reasons();
    }
    return report;
}

} // namespace tavorin
