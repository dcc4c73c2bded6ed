#include "boards/SyncSteps.h"

#include "platform/TextFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <utility>
#include <vector>

namespace tavorin {

namespace {

const QString kLookup = QStringLiteral("select * from cours where devise=?");

// Columns written along with the prices, in the same edit.
using FieldValues = std::vector<std::pair<QString, FieldValue>>;

void writePrices(Recordset& row, const FieldValue& buy, const FieldValue& sell, PriceWrite write,
                 const FieldValues& extra = {}) {
    row.edit();
    for (const auto& [column, value] : extra)
        row.setValue(column, value);
    if (write == PriceWrite::WithTrend) {
        row.setValue(QStringLiteral("prix_c"), row.value(QStringLiteral("Prix_Achat")));
        row.setValue(QStringLiteral("prix"), buy);
    }
    row.setValue(QStringLiteral("Prix_Achat"), buy);
    row.setValue(QStringLiteral("Prix_Vente"), sell);
    row.update();
}

} // namespace

StepFailures importRateFile(Database& param, const QString& localPath, const QString& systemPath,
                            PriceWrite write) {
    StepFailures result;
    const TextFileResult file = readTextFile(localPath, TextEncoding::Windows1252);
    if (!file.text) {
        result.reasons << QStringLiteral("fichier de cours illisible (%1) : %2").arg(systemPath, file.error);
        return result;
    }
    Transaction transaction(param);
    int lineNumber = 0;
    for (QString line : splitLines(*file.text)) {
        ++lineNumber;
        if (line.isEmpty()) continue;
        line.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(':'), QLatin1Char(';'));
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 3) {
            result.reasons << QStringLiteral("%1, ligne %2 : moins de trois champs").arg(systemPath).arg(lineNumber);
            continue;
        }
        // The marks were made commas above, so the prices read the same whatever the office separator.
        const auto buy = Money::parse(fields[1], QLatin1Char(','));
        const auto sell = Money::parse(fields[2], QLatin1Char(','));
        if (!buy || !sell) {
            result.reasons << QStringLiteral("%1, ligne %2 : prix non numérique").arg(systemPath).arg(lineNumber);
            continue;
        }
        auto row = param.openRecordset(kLookup, {fields[0]});
        if (!row->eof()) writePrices(*row, *buy, *sell, write);
        row->close();
    }
    transaction.commit();
    return result;
}

StepFailures copyFromBackOffice(Database& backOffice, Database& param, const QString& nationalCode,
                                PriceWrite write, UnitCopy unit) {
    StepFailures result;
    auto source = backOffice.openRecordset(QStringLiteral("select * from cours where devise<>? order by nombreTC"),
                                           {nationalCode}, RecordsetKind::Snapshot);
    Transaction transaction(param);
    for (; !source->eof(); source->moveNext()) {
        auto row = param.openRecordset(kLookup, {source->value(QStringLiteral("devise"))});
        if (!row->eof()) {
            FieldValues extra;
            if (unit == UnitCopy::UniteToCoupure)
                extra.emplace_back(QStringLiteral("coupure"), source->value(QStringLiteral("unite")));
            writePrices(*row, source->value(QStringLiteral("Prix_Achat")),
                        source->value(QStringLiteral("Prix_Vente")), write, extra);
        }
        row->close();
    }
    transaction.commit();
    source->close();
    return result;
}

} // namespace tavorin
