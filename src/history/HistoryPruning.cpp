#include "history/HistoryPruning.h"

#include "history/PriceChange.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QElapsedTimer>

#include <optional>

namespace tavorin {

namespace {

std::optional<std::int64_t> firstRowidFrom(Database& param, std::int64_t from) {
    auto rs = param.openRecordset(QStringLiteral("SELECT min(rowid) FROM cours_history WHERE rowid >= ?"),
                                  {FieldValue(from)}, RecordsetKind::Snapshot);
    const std::optional<std::int64_t> first = rs->eof() ? std::nullopt : rs->value(0).toInteger();
    rs->close();
    return first;
}

bool holdsOlder(Database& param, std::int64_t from, std::int64_t to, const QString& cut) {
    auto rs = param.openRecordset(
        QStringLiteral("SELECT 1 FROM cours_history WHERE rowid >= ? AND rowid < ? AND time < ? LIMIT 1"),
        {FieldValue(from), FieldValue(to), cut}, RecordsetKind::Snapshot);
    const bool older = !rs->eof();
    rs->close();
    return older;
}

std::int64_t prunedTo(Database& param) {
    auto rs = param.openRecordset(
        QStringLiteral("SELECT pruned_to, (SELECT max(rowid) FROM cours_history) FROM cours_history_reach "
                       "WHERE one = 1"),
        {}, RecordsetKind::Snapshot);
    const std::int64_t done = rs->eof() ? 0 : rs->value(0).toInteger().value_or(0);
    const std::int64_t last = rs->eof() ? 0 : rs->value(1).toInteger().value_or(0);
    rs->close();
    // Rows numbered afresh (a history emptied elsewhere) start again from the first.
    return done <= last + 1 ? done : 0;
}

} // namespace

PruneOutcome pruneHistory(Database& param, const QDateTime& cut, const PruneBudget& budget) {
    const QString cutText = historyTime(cut);
    PruneOutcome outcome;
    QElapsedTimer spent;
    spent.start();
    // The rows below where the last pruning stopped hold no more than each currency's last change before
    // its cut, and the few that have aged past the cut since: each slice's statement takes them too.
    std::optional<std::int64_t> from = firstRowidFrom(param, prunedTo(param));
    bool reachKept = false;
    int slices = 0;
    while (from) {
        const std::int64_t to = *from + budget.sliceRows;
        if (!holdsOlder(param, *from, to, cutText)) break;
        if (slices > 0 && spent.elapsed() >= budget.time.count()) {
            outcome.finished = false;
            break;
        }
        Transaction slice(param);
        if (!reachKept) {
            // From now on the rows before the cut may be gone: printing a day before it must be refused.
            param.execute(QStringLiteral("UPDATE cours_history_reach SET cut = ?1 WHERE one = 1 AND "
                                         "(cut IS NULL OR cut < ?1)"),
                          {cutText});
            reachKept = true;
        }
        // Everything before `to` has been pruned but for the last change of each currency before the
        // cut: the rows below this slice are few, so each slice costs about its own rows.
        outcome.dropped += param.execute(
            QStringLiteral("DELETE FROM cours_history WHERE rowid < ?1 AND time < ?2 AND rowid NOT IN "
                           "(SELECT max(rowid) FROM cours_history WHERE rowid < ?1 AND time < ?2 GROUP BY devise)"),
            {FieldValue(to), cutText});
        param.execute(QStringLiteral("UPDATE cours_history_reach SET pruned_to = ? WHERE one = 1"), {FieldValue(to)});
        slice.commit();
        ++slices;
        from = firstRowidFrom(param, to);
    }
    return outcome;
}

} // namespace tavorin
