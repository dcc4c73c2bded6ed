#include "boards/SyncSteps.h"

#include "boards/RateFileLine.h"
#include "platform/ShortText.h"
#include "platform/TextFile.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QHash>
#include <QSet>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace tavorin {

namespace {

const QString kLookup = QStringLiteral("select * from cours where devise=?");

// Bad lines named one by one in the journal; a file of a million bad lines gets one more line that
// counts the rest instead of a million lines.
constexpr int kBadLinesNamed = 10;

// Columns written along with the prices, in the same edit.
using FieldValues = std::vector<std::pair<QString, FieldValue>>;

// `previousBuy`, when given, is what `prix_c` takes instead of the stored buying price.
void writePrices(Recordset& row, const FieldValue& buy, const FieldValue& sell, PriceWrite write,
                 const FieldValues& extra = {}, const FieldValue* previousBuy = nullptr) {
    row.edit();
    for (const auto& [column, value] : extra)
        row.setValue(column, value);
    if (write == PriceWrite::WithTrend) {
        row.setValue(QStringLiteral("prix_c"),
                     previousBuy ? *previousBuy : row.value(QStringLiteral("Prix_Achat")));
        row.setValue(QStringLiteral("prix"), buy);
    }
    row.setValue(QStringLiteral("Prix_Achat"), buy);
    row.setValue(QStringLiteral("Prix_Vente"), sell);
    row.update();
}

// The rows of `cours` that a rate file names, each written once at the end as the lines naming it
// would have left it one after another: the last line's prices, and as previous buying price the one
// before that line. A file of a million lines costs a lookup per distinct code and a write per row,
// not a million of each, and the board is not held for minutes.
class RowsNamedByFile {
public:
    explicit RowsNamedByFile(Database& param) : param_(param) {}

    void set(const QString& code, Money buy, Money sell) {
        Row* row = find(code);
        if (!row) return; // no such currency: skipped
        if (row->lines++ > 0) row->previousBuy = FieldValue(row->buy);
        row->buy = buy;
        row->sell = sell;
    }

    void writeAll(PriceWrite write) {
        for (auto& [code, row] : rows_) {
            writePrices(*row.record, row.buy, row.sell, write, {}, &row.previousBuy);
            row.record->close();
        }
    }

private:
    struct Row {
        std::unique_ptr<Recordset> record;
        Money buy, sell;
        FieldValue previousBuy;
        int lines = 0;
    };
    static constexpr qsizetype kCodesKept = 4096; // a file of endless distinct codes keeps no more

    // Codes are matched by the engine (without regard to case); codes written differently that find
    // the same row share it.
    Row* find(const QString& code) {
        if (const auto it = byCode_.constFind(code); it != byCode_.constEnd()) return *it;
        auto record = param_.openRecordset(kLookup, {code});
        Row* row = nullptr;
        if (!record->eof()) {
            auto [at, fresh] = rows_.try_emplace(record->value(QStringLiteral("devise")).toText());
            if (fresh) {
                at->second.previousBuy = record->value(QStringLiteral("Prix_Achat"));
                at->second.record = std::move(record);
            }
            row = &at->second;
        }
        if (byCode_.size() < kCodesKept) byCode_.insert(code, row);
        return row;
    }

    Database& param_;
    QHash<QString, Row*> byCode_;
    std::map<QString, Row> rows_;
};

} // namespace

StepFailures importRateFile(Database& param, const QString& localPath, const QString& systemPath,
                            const PriceStamp& stamp, PriceWrite write) {
    StepFailures result;
    const TextFileResult file = readTextFile(localPath, TextEncoding::Windows1252);
    if (!file.text) {
        result.reasons << QStringLiteral("fichier de cours illisible (%1) : %2").arg(systemPath, file.error);
        return result;
    }
    PriceChange change(param, stamp);
    RowsNamedByFile named(param);
    int lineNumber = 0;
    int unnamedBadLines = 0;
    // Each bad line says that nothing of it was written: the code it names may still take the prices
    // of another line.
    const auto badLine = [&](const QString& why) {
        if (result.reasons.size() < kBadLinesNamed)
            result.reasons << QStringLiteral("%1, ligne %2 : %3, rien d'écrit de cette ligne")
                                  .arg(systemPath)
                                  .arg(lineNumber)
                                  .arg(why);
        else
            ++unnamedBadLines;
    };
    forEachLine(*file.text, [&](QStringView text) {
        ++lineNumber;
        const RateFileLine line = parseRateFileLine(text.toString());
        switch (line.kind) {
        case RateFileLine::Kind::Blank:
            return true;
        case RateFileLine::Kind::TooFewFields:
            badLine(QStringLiteral("moins de trois champs"));
            return true;
        case RateFileLine::Kind::NotANumber:
            badLine(QStringLiteral("%1 : prix non numérique « %2 »")
                        .arg(shortText(line.code, 16), shortText(line.notANumber, 32)));
            return true;
        case RateFileLine::Kind::Prices:
            break;
        }
        named.set(line.code, line.buy, line.sell);
        return true;
    });
    named.writeAll(write);
    result.reasons << change.commitUnlessHeld();
    if (unnamedBadLines > 0)
        result.reasons << QStringLiteral("%1 : %2 autres lignes illisibles ignorées")
                              .arg(systemPath)
                              .arg(unnamedBadLines);
    return result;
}

StepFailures copyFromBackOffice(Database& backOffice, Database& param, const QString& nationalCode,
                                const PriceStamp& stamp, PriceWrite write, UnitCopy unit) {
    StepFailures result;
    auto source = backOffice.openRecordset(QStringLiteral("select * from cours where devise<>? order by nombreTC"),
                                           {nationalCode}, RecordsetKind::Snapshot);
    PriceChange change(param, stamp);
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
    result.reasons << change.commitUnlessHeld();
    source->close();
    return result;
}

CentralCopy copyFromCentral(const std::vector<CentralPrice>& prices, Database& param, const QString& nationalCode,
                            const PriceStamp& stamp, PriceWrite write) {
    CentralCopy result;
    QSet<QString> published;
    {
        PriceChange change(param, stamp);
        for (const CentralPrice& price : prices) {
            published.insert(price.devise.toUpper());
            auto row = param.openRecordset(kLookup, {price.devise});
            if (!row->eof()) writePrices(*row, price.buy, price.sell, write);
            row->close();
        }
        result.failures.reasons << change.commitUnlessHeld();
    }
    // A currency head office took away keeps its last price in `cours`, which the board must no longer
    // show as today's. Only those whose last price came from the central database are its to withdraw.
    auto rows = param.openRecordset(QStringLiteral("SELECT c.devise FROM cours c JOIN cours_source s ON "
                                                   "s.cours_row = c.rowid WHERE s.source = ? AND c.devise <> ?"),
                                    {stamp.source, nationalCode}, RecordsetKind::Snapshot);
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = rows->value(0).toText();
        if (!published.contains(code.toUpper())) result.withdrawn << code;
    }
    rows->close();
    return result;
}

} // namespace tavorin
