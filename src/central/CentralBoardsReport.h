#pragma once

#include "central/CentralBoards.h"

#include <QByteArray>
#include <QStringList>
#include <QTimeZone>

namespace tavorin {

// The list of boards as `central boards` prints it, every time in the viewer's zone with its offset:
// for a person, a header and one tab-separated line a board (state, age, last heartbeat, last good
// reload, current and last failure...); for monitoring, one JSON document.
QStringList boardsTable(const BoardList& list, const QTimeZone& zone);
QByteArray boardsJson(const BoardList& list, const QTimeZone& zone);

// "45 s", "3 min 12 s", "2 h 05 min", "3 j 4 h".
QString ageText(qint64 ms);

} // namespace tavorin
