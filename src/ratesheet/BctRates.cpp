#include "ratesheet/BctRates.h"

#include "ratesheet/RateRowWrite.h"
#include "ratesheet/RateStep.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// Writes one rate; false when the currency has no row.
bool writeRate(Recordset& row, const BctRate& rate, const QDateTime& today, QStringList& kept) {
    if (row.eof()) return false;
    row.edit();
    row.setValue(ratepos::Prix_A, rate.rate);
    row.setValue(ratepos::Prix_V, rate.rate);
    for (const QString& column : applyMarginsToRow(row))
        kept << rate.code + QStringLiteral(" : ") + column;
    row.setValue(QStringLiteral("Date_MAJ"), today);
    row.update();
    return true;
}

} // namespace

BctWriteReport writeBctRates(Database& param, const std::vector<BctRate>& rates, const QDateTime& today,
                             const PriceStamp& stamp, const PriceQuestion& ask) {
    BctWriteReport report;
    PriceChange change(param, stamp);
    for (const BctRate& rate : rates) {
        QStringList kept;
        try {
            auto row =
                param.openRecordset(QStringLiteral("select * from cours where devise = ?"), {rate.code});
            const bool found = writeRate(*row, rate, today, kept);
            row->close();
            if (!found) {
                report.unknownCodes << rate.code;
                continue;
            }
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
    }
    return report;
}

} // namespace tavorin
