#include "ratesheet/BamRates.h"

#include "ratesheet/RateRowWrite.h"
#include "ratesheet/RateStep.h"
#include "ratesheet/ReferenceSpread.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// Writing by position into a table whose columns stand elsewhere would put rates into the wrong
// columns; such a table is refused as a whole.
void checkPositions(Database& param) {
    auto rows = param.openRecordset(QStringLiteral("select * from cours"), {}, RecordsetKind::Snapshot);
    const std::pair<int, const char*> expected[] = {{ratepos::Prix_Achat, "Prix_Achat"},
                                                    {ratepos::Prix_V, "Prix_V"},
                                                    {ratepos::Prix_A, "Prix_A"},
                                                    {ratepos::Prix_Vente, "Prix_Vente"}};
    for (const auto& [position, name] : expected) {
        const QString found = position < rows->fieldCount() ? rows->column(position).name : QString();
        if (found.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            throw DbError(dberr::Other,
                          QStringLiteral("la colonne %1 de la table cours est « %2 » au lieu de %3")
                              .arg(position)
                              .arg(found, QLatin1String(name)));
    }
    rows->close();
}

std::optional<Money> rateOf(const BamCsvRow& row, int field, QStringList& unreadable) {
    const std::optional<Money> rate = row.rate(field);
    if (!rate)
        unreadable << QStringLiteral("champ %1 : « %2 » n'est pas un nombre").arg(field).arg(row.text(field));
    return rate;
}

// Writes one currency; false when no rate row has its name.
bool writeRates(Database& param, const BamRates& rates, bool withMargins, const QDateTime& today,
                QStringList& kept) {
    auto row = param.openRecordset(QStringLiteral("select * from cours where nom_dev = ?"), {rates.name});
    if (row->eof()) return false;
    row->edit();
    if (rates.Prix_A) row->setValue(ratepos::Prix_A, *rates.Prix_A);
    if (rates.Prix_V) row->setValue(ratepos::Prix_V, *rates.Prix_V);
    if (withMargins) {
        if (rates.Prix_A && rates.Prix_V)
            kept = applyMarginsToRow(*row);
        else
            kept = {QStringLiteral("prix_c"), QStringLiteral("Prix_Achat"), QStringLiteral("Prix_Vente")};
    }
    row->setValue(QStringLiteral("Date_MAJ"), today);
    row->update();
    row->close();
    return true;
}

} // namespace

std::vector<BamRates> bamRatesOf(const BamCsv& csv, BamSource source) {
    std::vector<BamRates> all;
    for (const BamCsvRow& row : csv.rows) {
        BamRates rates{row.row, row.name, {}, {}, {}};
        switch (source) {
        case BamSource::BanknoteDownload:
            rates.Prix_A = rateOf(row, 1, rates.unreadable);
            rates.Prix_V = rateOf(row, 2, rates.unreadable);
            break;
        case BamSource::ManualImport:
            rates.Prix_V = rateOf(row, 1, rates.unreadable);
            rates.Prix_A = rateOf(row, 2, rates.unreadable);
            break;
        case BamSource::ReferenceDownload:
            if (const std::optional<Money> reference = rateOf(row, 1, rates.unreadable)) {
                const SpreadRates spreadRates = spread(*reference);
                rates.Prix_A = spreadRates.buy;
                rates.Prix_V = spreadRates.sell;
            }
            break;
        }
        all.push_back(std::move(rates));
    }
    return all;
}

BamWriteReport writeBamRates(Database& param, const std::vector<BamRates>& rates, bool withMargins,
                             const QDateTime& today, const PriceStamp& stamp, const PriceQuestion& ask) {
    checkPositions(param);
    BamWriteReport report;
    PriceChange change(param, stamp);
    for (const BamRates& currency : rates) {
        for (const QString& why : currency.unreadable)
            report.unreadable << currency.name + QStringLiteral(" : ") + why;
        if (!currency.Prix_A && !currency.Prix_V) continue; // nothing to write, not even the date
        QStringList kept;
        try {
            if (!writeRates(param, currency, withMargins, today, kept)) {
                report.unknownNames << currency.name;
                continue;
            }
        } catch (...) {
            report.failures << currency.name + QStringLiteral(" : ") + currentFailure();
            continue;
        }
        report.written << currency.name;
        for (const QString& column : kept)
            report.pricesKept << currency.name + QStringLiteral(" : ") + column;
    }
    if (!change.commitIfConfirmed(ask)) {
        report = BamWriteReport();
        report.declined = true;
        report.refused = change.refused();
        report.notWritten = change.reasons();
    }
    return report;
}

} // namespace tavorin
