/*
 * Turns the rows of a Bank Al-Maghrib export into pairs of central-bank rates and writes them into
 * the `cours` rows they name. bamRatesOf reads each file row's fields in the loading's order and
 * keeps why a field was not a number. writeBamRates checks the column positions, finds each
 * currency by `nom_dev`, writes its pair and sorts the currencies into written, left out and
 * absent, all within one PriceChange that commits only when the gate accepts or the staff confirm.
 */
#include "ratesheet/BamRates.h"

#include "platform/ShortText.h"
#include "ratesheet/RateRowWrite.h"
#include "ratesheet/RateStep.h"
#include "ratesheet/ReferenceSpread.h"
#include "ratesheet/SheetRows.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QSet>

namespace tavorin {

namespace {

// Writing by position into a table whose columns stand elsewhere would put rates into the wrong
// columns; such a table is refused as a whole.
void checkPositions(Database& param) {
    // Only the snapshot's column names are compared, by position and ignoring case; a table with
    // fewer columns than a position compares an empty name and is refused.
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

// None when the field is not a number, and the reason, with the field's text shortened, goes into
// `unreadable`, so an empty list later means every rate the loading needs was read.
std::optional<Money> rateOf(const BamCsvRow& row, int field, const char* meaning, QStringList& unreadable) {
    const std::optional<Money> rate = row.rate(field);
    if (!rate)
        unreadable << QStringLiteral("champ %1 (%2) : « %3 » n'est pas un nombre")
                          .arg(field)
                          .arg(QLatin1String(meaning), shortText(row.text(field)));
    return rate;
}

// Both rates are dereferenced without a check, so the caller must first make sure `unreadable` is
// empty.
void writeRates(Recordset& row, const BamRates& rates, bool withMargins, const QDateTime& today,
                QStringList& kept) {
    row.edit();
    row.setValue(ratepos::Prix_A, *rates.Prix_A);
    row.setValue(ratepos::Prix_V, *rates.Prix_V);
    if (withMargins) kept = applyMarginsToRow(row);
    row.setValue(QStringLiteral("Date_MAJ"), today);
    row.update();
}

// The office's currencies the file does not have: every code but the dirham's that no row named.
QStringList absentCodes(Database& param, const QSet<QString>& named) {
    QStringList absent;
    auto rows = param.openRecordset(QStringLiteral("select devise from cours where devise<>?"),
                                    {nationalCode(SheetWindow::Dirham)}, RecordsetKind::Snapshot);
    for (; !rows->eof(); rows->moveNext()) {
        const QString code = rows->value(0).toText();
        if (!named.contains(code)) absent << code;
    }
    rows->close();
    return absent;
}

} // namespace

std::vector<BamRates> bamRatesOf(const BamCsv& csv, BamSource source) {
    std::vector<BamRates> all;
    for (const BamCsvRow& row : csv.rows) {
        BamRates rates{row.row, row.name, {}, {}, {}};
        switch (source) {
        case BamSource::BanknoteDownload:
            rates.Prix_A = rateOf(row, 1, "achat", rates.unreadable);
            rates.Prix_V = rateOf(row, 2, "vente", rates.unreadable);
            break;
        case BamSource::ManualImport:
            rates.Prix_V = rateOf(row, 1, "vente", rates.unreadable);
            rates.Prix_A = rateOf(row, 2, "achat", rates.unreadable);
            break;
        // Only the one reference field is read; when it is not a number both rates stay none and
        // its single reason is enough to leave the currency out.
        case BamSource::ReferenceDownload:
            if (const std::optional<Money> reference =
                    rateOf(row, 1, "cours de référence", rates.unreadable)) {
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
    // Checked before any row is opened, so a misplaced column throws before anything is written.
    checkPositions(param);
    BamWriteReport report;
    LoadingOutcome& outcome = report.outcome;
    // Takes every code found by name, whether written or not, so a currency left out or failed is
    // not also reported absent.
    QSet<QString> named; // the office's codes the file named
    PriceChange change(param, stamp);
    for (const BamRates& currency : rates) {
        QString code = currency.name;
        try {
            auto row =
                param.openRecordset(QStringLiteral("select * from cours where nom_dev = ?"), {currency.name});
            // A name with no rate row is neither left out nor absent; only `unknownNames` keeps
            // it.
            if (row->eof()) {
                report.unknownNames << currency.name;
                continue;
            }
            // From here on a failure is reported under the office's code; before the lookup
            // succeeds it names the file's `nom_dev`.
            code = row->value(QStringLiteral("devise")).toText();
            named.insert(code);
            if (!currency.unreadable.isEmpty()) {
                outcome.leftOut << QStringLiteral("%1 : %2 (ligne %3), rien d'écrit")
                                       .arg(code, currency.unreadable.join(QStringLiteral(", ")))
                                       .arg(currency.row);
                continue;
            }
            QStringList kept;
            writeRates(*row, currency, withMargins, today, kept);
            row->close();
            for (const QString& column : std::as_const(kept))
                report.pricesKept << code + QStringLiteral(" : ") + column;
        } catch (...) {
            // Any exception leaves just that currency out, with the failure's text, and the loop
            // goes on to the next one.
            outcome.leftOut << code + QStringLiteral(" : rien d'écrit, ") + currentFailure();
            continue;
        }
        // A name the file gives twice is listed once, though each of its rows was written in turn,
        // the later one last.
        if (!outcome.written.contains(code)) outcome.written << code;
    }
    outcome.absent = absentCodes(param, named);
    // On a decline everything gathered is dropped except the absent codes, which hold whether or
    // not anything was written.
    if (!change.commitIfConfirmed(ask)) {
        const QStringList absent = outcome.absent;
        report = BamWriteReport();
        report.outcome.absent = absent;
        report.declined = true;
        report.refused = change.refused();
        report.notWritten = change.reasons();
    }
    return report;
}

} // namespace tavorin
