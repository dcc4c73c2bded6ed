#include "ratesheet/BctRates.h"

#include "ratesheet/RateStep.h"
#include "ratesheet/RowMargins.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// The positions by which the rate row's central-bank and client price columns are written.
constexpr int kPrixAchat = 3;
constexpr int kPrixV = 4;
constexpr int kPrixA = 5;
constexpr int kPrixVente = 6;

std::optional<Money> moneyAt(const Recordset& row, int position) {
    return row.value(position).toMoney();
}
std::optional<Money> moneyOf(const Recordset& row, const char* column) {
    return row.value(QLatin1String(column)).toMoney();
}

void setMoney(Recordset& row, int position, const std::optional<Money>& value) {
    if (value) row.setValue(position, *value);
}

// Writes one rate; false when the currency has no row.
bool writeRate(Recordset& row, const BctRate& rate, const QDateTime& today, QStringList& kept) {
    if (row.eof()) return false;
    row.edit();
    row.setValue(kPrixA, rate.rate);
    row.setValue(kPrixV, rate.rate);
    RowPrices prices{moneyAt(row, kPrixA),     moneyAt(row, kPrixV),    moneyOf(row, "taux_a"),
                     moneyOf(row, "taux_v"),   moneyOf(row, "taux_bq"), moneyAt(row, kPrixAchat),
                     moneyAt(row, kPrixVente), moneyOf(row, "prix_c")};
    for (const QString& column : applyMargins(prices))
        kept << rate.code + QStringLiteral(" : ") + column;
    setMoney(row, kPrixAchat, prices.Prix_Achat);
    setMoney(row, kPrixVente, prices.Prix_Vente);
    if (prices.prix_c) row.setValue(QStringLiteral("prix_c"), *prices.prix_c);
    row.setValue(QStringLiteral("Date_MAJ"), today);
    row.update();
    return true;
}

} // namespace

BctWriteReport writeBctRates(Database& param, const std::vector<BctRate>& rates, const QDateTime& today) {
    BctWriteReport report;
    Transaction transaction(param);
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
    transaction.commit();
    return report;
}

} // namespace tavorin
