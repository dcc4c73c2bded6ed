#include "central/CentralBoards.h"

#include "central/PgConnection.h"

namespace tavorin {

PgStatement heartbeatStatement(const BoardHeartbeat& beat) {
    return {QStringLiteral(
                "INSERT INTO central.boards (board, office, layout, program, version, last_reload, failure, "
                "heartbeat) VALUES ($1, $2, $3::integer, $4, $5, NULLIF($6, '')::timestamptz, "
                "NULLIF($7, ''), now()) ON CONFLICT (board) DO UPDATE SET office = excluded.office, "
                "layout = excluded.layout, program = excluded.program, version = excluded.version, "
                "last_reload = excluded.last_reload, failure = excluded.failure, heartbeat = now()"),
            {beat.board, beat.office, QString::number(beat.layout), beat.program, beat.version,
             beat.lastReload.isValid() ? beat.lastReload.toString(Qt::ISODateWithMs) : QString(),
             beat.failure}};
}

bool writeHeartbeat(PgConnection& db, const BoardHeartbeat& beat, QString* error) {
    const PgStatement statement = heartbeatStatement(beat);
    return db.run(statement.sql, statement.params, error);
}

std::optional<QStringList> listBoards(PgConnection& db, QString* error) {
    const std::optional<PgRows> rows = db.exec(
        QStringLiteral(
            "SELECT to_char(heartbeat, 'YYYY-MM-DD HH24:MI:SS'), board, office, layout::text, program, "
            "version, coalesce(to_char(last_reload, 'YYYY-MM-DD HH24:MI:SS'), '-'), "
            "coalesce(failure, '') FROM central.boards ORDER BY heartbeat, board"),
        {}, error);
    if (!rows) return std::nullopt;
    QStringList lines;
    for (const auto& row : rows->rows) {
        QStringList cells;
        for (const auto& cell : row)
            cells << cell.value_or(QString());
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines;
}

} // namespace tavorin
