#include "history/PriceHistory.h"

#include "history/PriceChange.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QSet>

#include <algorithm>

namespace tavorin {

namespace {

QString startOf(const QDate& day) {
    return historyTime(QDateTime(day, QTime(0, 0)));
}

// The start of the day after `day`, as the bound of a search; none after the last day a time can be
// written for (the year 10000 would sort below every other as text).
std::optional<QString> endOf(const QDate& day) {
    const QDate next = day.addDays(1);
    if (!next.isValid() || next.year() > 9999) return std::nullopt;
    return startOf(next);
}

} // namespace

void forEachChange(Database& param, std::optional<QDate> from, std::optional<QDate> to,
                   const std::function<bool(const HistoryRow&)>& each, RowTimes times) {
    QString sql = QStringLiteral(
        "SELECT time, devise, old_buy, new_buy, old_sell, new_sell, source FROM cours_history WHERE 1=1");
    std::vector<FieldValue> params;
    if (from) {
        sql += QStringLiteral(" AND time >= ?");
        params.emplace_back(startOf(*from));
    }
    if (const std::optional<QString> end = to ? endOf(*to) : std::nullopt) {
        sql += QStringLiteral(" AND time < ?");
        params.emplace_back(*end);
    }
    // The rows are appended in the order of their writes: the rowid is that order, and reading by it
    // needs no sort of every row first (a sort by time would hold them all).
    sql += QStringLiteral(" ORDER BY rowid");
    param.forEachRow(sql, params, [&](const std::vector<FieldValue>& v) {
        const QString stored = v[0].toText();
        return each(HistoryRow{times == RowTimes::Parsed ? fromHistoryTime(stored) : QDateTime(), stored,
                               v[1].toText(), v[2].toMoney(), v[3].toMoney(), v[4].toMoney(), v[5].toMoney(),
                               v[6].toText()});
    });
}

std::vector<HistoryRow> historyBetween(Database& param, std::optional<QDate> from, std::optional<QDate> to) {
    std::vector<HistoryRow> rows;
    forEachChange(param, from, to, [&](const HistoryRow& r) {
        rows.push_back(r);
        return true;
    });
    return rows;
}

std::vector<PriceInForce> pricesAtClose(Database& param, const QDate& day, const QStringList& codes) {
    // Read back from the latest write: the first row met of each currency before the next day is its
    // last change up to then. One pass, no sort, memory by the currencies only.
    QString sql = QStringLiteral("SELECT devise, new_buy, new_sell FROM cours_history");
    std::vector<FieldValue> params;
    if (const std::optional<QString> end = endOf(day)) {
        sql += QStringLiteral(" WHERE time < ?");
        params.emplace_back(*end);
    }
    sql += QStringLiteral(" ORDER BY rowid DESC");
    QSet<QString> wanted;
    for (const QString& code : codes)
        wanted.insert(code.toUpper());
    QSet<QString> seen;
    std::vector<PriceInForce> prices;
    param.forEachRow(sql, params, [&](const std::vector<FieldValue>& v) {
        const QString code = v[0].toText();
        const QString key = code.toUpper();
        if (seen.contains(key) || (!wanted.isEmpty() && !wanted.contains(key))) return true;
        seen.insert(key);
        prices.push_back(PriceInForce{code, v[1].toMoney(), v[2].toMoney()});
        return wanted.isEmpty() || seen.size() < wanted.size();
    });
    std::sort(prices.begin(), prices.end(),
              [](const PriceInForce& a, const PriceInForce& b) { return a.code.compare(b.code, Qt::CaseInsensitive) < 0; });
    return prices;
}

std::optional<QDateTime> historyReach(Database& param) {
    auto rs = param.openRecordset(QStringLiteral("SELECT cut FROM cours_history_reach WHERE one = 1"), {},
                                  RecordsetKind::Snapshot);
    const QString cut = rs->eof() ? QString() : rs->value(0).toText();
    rs->close();
    if (cut.isEmpty()) return std::nullopt;
    const QDateTime time = fromHistoryTime(cut);
    if (!time.isValid()) return std::nullopt;
    return time;
}

std::optional<QDateTime> oldestPriceTime(Database& param, const QStringList& codes) {
    // A source whose row now holds another code is not that code's.
    QString sql = QStringLiteral("SELECT min(s.time) FROM cours_source s JOIN cours c ON c.rowid = "
                                 "s.cours_row AND c.devise = s.devise");
    std::vector<FieldValue> params;
    if (!codes.isEmpty()) {
        sql += QStringLiteral(" WHERE c.devise IN (");
        for (qsizetype i = 0; i < codes.size(); ++i) {
            sql += i ? QStringLiteral(",?") : QStringLiteral("?");
            params.emplace_back(codes[i]);
        }
        sql += QLatin1Char(')');
    }
    auto rs = param.openRecordset(sql, params, RecordsetKind::Snapshot);
    const QString oldest = rs->eof() ? QString() : rs->value(0).toText();
    rs->close();
    if (oldest.isEmpty()) return std::nullopt;
    const QDateTime time = fromHistoryTime(oldest);
    if (!time.isValid()) return std::nullopt;
    return time;
}

} // namespace tavorin
