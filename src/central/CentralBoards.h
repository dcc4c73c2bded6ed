#pragma once

#include "central/PgConnection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavorin {

// What a board tells headquarters about itself.
struct BoardHeartbeat {
    QString board;  // the board's name: site key board_name, else the machine's host name
    QString office; // configuration line 1
    int layout = 0;
    QString program; // "Velmora 1.2.0"
    QString version;
    QDateTime lastReload; // of its last reload without failure; invalid when none yet
    QString failure;      // its current failure, empty when none
};

// Writes or replaces the board's row, the heartbeat at the server's time: the statement (which the
// board's link runs without waiting), and the same run at once.
PgStatement heartbeatStatement(const BoardHeartbeat& beat);
bool writeHeartbeat(PgConnection& db, const BoardHeartbeat& beat, QString* error);

// The boards, oldest heartbeat first, one line each: heartbeat, board, office, layout, program,
// version, last good reload, failure (tab-separated). None on failure.
std::optional<QStringList> listBoards(PgConnection& db, QString* error);

} // namespace tavorin
