#include "history/PriceHistory.h"

#include "history/PriceChange.h"
#include "store/Database.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

QString startOf(const QDate& day) {
    return historyTime(QDateTime(day, QTime(0, 0)));
}

} // namespace

std::vector<HistoryRow> historyBetween(Database& param, std::optional<QDate> from, std::optional<QDate> to) {
    QString sql = QStringLiteral(
        "SELECT time, devise, old_buy, new_buy, old_sell, new_sell, source FROM cours_history WHERE 1=1");
    std::vector<FieldValue> params;
    if (from) {
        sql += QStringLiteral(" AND time >= ?");
        params.emplace_back(startOf(*from));
    }
    if (to) {
        sql += QStringLiteral(" AND time < ?");
        params.emplace_back(startOf(to->addDays(1)));
    }
    sql += QStringLiteral(" ORDER BY time, rowid");
    std::vector<HistoryRow> rows;
    auto rs = param.openRecordset(sql, params, RecordsetKind::Snapshot);
    for (; !rs->eof(); rs->moveNext())
        rows.push_back(HistoryRow{fromHistoryTime(rs->value(0).toText()), rs->value(1).toText(),
                                  rs->value(2).toMoney(), rs->value(3).toMoney(), rs->value(4).toMoney(),
                                  rs->value(5).toMoney(), rs->value(6).toText()});
    rs->close();
    return rows;
}

std::vector<PriceInForce> pricesAtClose(Database& param, const QDate& day) {
    // The last change of each currency before the next day: the greatest rowid among its rows, since
    // rows are appended in the order of their writes.
    auto rs = param.openRecordset(
        QStringLiteral(
            "SELECT h.devise, h.new_buy, h.new_sell FROM cours_history h JOIN (SELECT max(rowid) AS "
            "last FROM cours_history WHERE time < ? GROUP BY devise) l ON h.rowid = l.last "
            "ORDER BY h.devise"),
        {startOf(day.addDays(1))}, RecordsetKind::Snapshot);
    std::vector<PriceInForce> prices;
    for (; !rs->eof(); rs->moveNext())
        prices.push_back(PriceInForce{rs->value(0).toText(), rs->value(1).toMoney(), rs->value(2).toMoney()});
    rs->close();
    return prices;
}

int dropHistoryBefore(Database& param, const QDateTime& now, int days) {
    return param.execute(QStringLiteral("DELETE FROM cours_history WHERE time < ?"),
                         {historyTime(now.addDays(-days))});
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
