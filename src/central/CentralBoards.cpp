/*
 * Judges a board's state from the age of its heartbeat, builds and runs the heartbeat statement,
 * and reads the board list back from central.boards. listBoards reads the server's now() in the
 * same SELECT as the heartbeats, so every age is measured by the server's clock and not by the
 * viewer's. Times come back as epoch milliseconds in text and become UTC QDateTime values through
 * timeOf.
 */
#include "central/CentralBoards.h"

#include "central/PgConnection.h"

namespace tavorin {

// Both limits are exclusive: with the 60 s period an age of exactly 150000 ms is still Live,
// 150001 ms is Late, and only ages above 600000 ms are Silent.
BoardState boardState(qint64 ageMs) {
    if (ageMs > kSilentAfterMs) return BoardState::Silent;
    return ageMs > kLateAfterMs ? BoardState::Late : BoardState::Live;
}

// Every parameter travels as text. An invalid lastReload becomes empty text, which NULLIF turns
// into SQL NULL before the timestamptz cast, since casting '' to timestamptz would fail the
// statement.
PgStatement heartbeatStatement(const BoardHeartbeat& beat) {
    return {QStringLiteral(
                "SELECT central.heartbeat($1, $2, $3::integer, $4, $5, NULLIF($6, '')::timestamptz, $7)"),
            {beat.board, beat.office, QString::number(beat.layout), beat.program, beat.version,
             beat.lastReload.isValid() ? beat.lastReload.toString(Qt::ISODateWithMs) : QString(),
             beat.failure}};
}

bool writeHeartbeat(PgConnection& db, const BoardHeartbeat& beat, QString* error) {
    const PgStatement statement = heartbeatStatement(beat);
    return db.run(statement.sql, statement.params, error);
}

namespace {

// Times travel as milliseconds since the epoch, so that the viewer's zone alone decides how they show.
QString epochMs(const char* column) {
    // The column expression is pasted into the SQL as is, so only fixed column names or
    // expressions may be passed.
    return QStringLiteral("(extract(epoch FROM %1) * 1000)::bigint::text").arg(QLatin1String(column));
}

// A NULL cell, such as a board with no reload or failure yet, gives an invalid QDateTime.
QDateTime timeOf(const std::optional<QString>& cell) {
    return cell ? QDateTime::fromMSecsSinceEpoch(cell->toLongLong(), Qt::UTC) : QDateTime();
}

} // namespace

std::optional<BoardList> listBoards(PgConnection& db, int forgetAfterDays, QString* error) {
    BoardList list;
    std::optional<PgRows> rows;
    // The delete and the select share one transaction, so the list never shows a row that was just
    // removed.
    const bool done = inTransaction(db, QStringLiteral("BEGIN"), error, [&] {
        if (forgetAfterDays > 0) {
            const std::optional<PgRows> gone =
                db.exec(QStringLiteral("DELETE FROM central.boards WHERE heartbeat < now() - "
                                       "make_interval(days => $1::integer) RETURNING board"),
                        {QString::number(forgetAfterDays)}, error);
            if (!gone) return false;
            list.forgotten = int(gone->rows.size());
        }
        // Columns by index: 0 server now, 1 board, 2 office, 3 layout (NULL read as 0), 4 program,
        // 5 version, 6 heartbeat, 7 last reload, 8 failure, 9 last failure, 10 its time.
        rows =
            db.exec(QStringLiteral("SELECT %1, board, office, coalesce(layout, 0)::text, program, version, "
                                   "%2, %3, failure, last_failure, %4 FROM central.boards "
                                   "ORDER BY heartbeat, board")
                        .arg(epochMs("now()"), epochMs("heartbeat"), epochMs("last_reload"),
                             epochMs("last_failure_at")),
                    {}, error);
        return rows.has_value();
    });
    if (!done) return std::nullopt;
    for (const auto& row : rows->rows) {
        // A NULL text cell becomes empty text.
        const auto text = [&](std::size_t i) { return row[i].value_or(QString()); };
        BoardStatus status;
        // now() is the same for every row of one statement, so overwriting it on each row is
        // harmless; with no rows serverNow stays invalid.
        list.serverNow = timeOf(row[0]);
        status.beat = {text(1), text(2), text(3).toInt(), text(4), text(5), timeOf(row[7]), text(8)};
        status.heartbeat = timeOf(row[6]);
        // E.g. a heartbeat at 12:00:00.000 and a server time of 12:03:00.000 give 180000 ms, which
        // is Late.
        status.ageMs = status.heartbeat.msecsTo(list.serverNow);
        status.lastFailure = text(9);
        status.lastFailureAt = timeOf(row[10]);
        list.boards.push_back(std::move(status));
    }
    return list;
}

} // namespace tavorin
