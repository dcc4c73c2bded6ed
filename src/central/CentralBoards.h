#pragma once

#include "central/PgConnection.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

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

// A board writes its heartbeat every period. It is judged late once it missed two (2.5 periods, so
// that a heartbeat a little behind its time is no alarm), and silent after ten: off, frozen or cut off.
inline constexpr int kHeartbeatPeriodMs = 60000;
inline constexpr qint64 kLateAfterMs = kHeartbeatPeriodMs * 5 / 2;
inline constexpr qint64 kSilentAfterMs = kHeartbeatPeriodMs * 10;

enum class BoardState { Live, Late, Silent };
BoardState boardState(qint64 ageMs);

// Writes or replaces the board's row through central.heartbeat, the heartbeat at the server's time:
// the statement (which the board's link runs without waiting), and the same run at once.
PgStatement heartbeatStatement(const BoardHeartbeat& beat);
bool writeHeartbeat(PgConnection& db, const BoardHeartbeat& beat, QString* error);

// A board's row as headquarters sees it, times in UTC, its age by the server's clock.
struct BoardStatus {
    BoardHeartbeat beat;
    QDateTime heartbeat;
    qint64 ageMs = 0;
    QString lastFailure; // the last failure it reported, even if it has ended since
    QDateTime lastFailureAt;
    BoardState state() const { return boardState(ageMs); }
};

struct BoardList {
    std::vector<BoardStatus> boards; // oldest heartbeat first
    QDateTime serverNow;
    int forgotten = 0; // rows removed because their board was silent for longer than asked
};

// The boards, after removing those silent for more than `forgetAfterDays` (0: none is removed), in one
// transaction. None on failure, with `error` set.
std::optional<BoardList> listBoards(PgConnection& db, int forgetAfterDays, QString* error);

} // namespace tavorin
