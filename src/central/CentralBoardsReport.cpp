/*
 * Turns a BoardList into the two outputs of the boards listing: tab-separated lines for a person
 * and an indented JSON document for scripts. Each UTC time is first moved into the viewer's zone;
 * the table adds the zone's offset name, while JSON uses ISO 8601, which carries the offset. An
 * absent time or empty failure becomes "-" in the table and null in JSON, and a state becomes a
 * French word in the table and a fixed English key in JSON.
 */
#include "central/CentralBoardsReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tavorin {

namespace {

// The return after the switch only serves a value outside the three states, and gives empty text.
QString stateWord(BoardState state) {
    switch (state) {
    case BoardState::Live:
        return QStringLiteral("en service");
    case BoardState::Late:
        return QStringLiteral("en retard");
    case BoardState::Silent:
        return QStringLiteral("muet");
    }
    return {};
}

// Stable words for the scripts that watch the chain.
QString stateKey(BoardState state) {
    switch (state) {
    case BoardState::Live:
        return QStringLiteral("live");
    case BoardState::Late:
        return QStringLiteral("late");
    case BoardState::Silent:
        return QStringLiteral("silent");
    }
    return {};
}

// Day/month/year and time, then the offset name for that very moment, so a time on the other side
// of a daylight-saving change shows its own offset.
QString shown(const QDateTime& utc, const QTimeZone& zone) {
    if (!utc.isValid()) return QStringLiteral("-");
    const QDateTime local = utc.toTimeZone(zone);
    return local.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) +
           zone.displayName(local, QTimeZone::OffsetName);
}

// Qt::ISODate drops the milliseconds and writes the zone's offset after the time.
QJsonValue iso(const QDateTime& utc, const QTimeZone& zone) {
    return utc.isValid() ? QJsonValue(utc.toTimeZone(zone).toString(Qt::ISODate)) : QJsonValue();
}

QJsonValue textOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

// Integer division truncates and a negative age counts as 0: 59999 ms gives "59 s"; 192000 ms
// gives 192 s, "3 min 12 s"; 7500000 ms gives 7500 s, "2 h 05 min"; 273600000 ms gives 273600 s, 3
// days and 76 % 24 = 4 hours, "3 j 4 h".
QString ageText(qint64 ms) {
    const qint64 s = std::max<qint64>(ms, 0) / 1000;
    if (s < 60) return QStringLiteral("%1 s").arg(s);
    if (s < 3600) return QStringLiteral("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    if (s < 86400)
        return QStringLiteral("%1 h %2 min").arg(s / 3600).arg(s / 60 % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1 j %2 h").arg(s / 86400).arg(s / 3600 % 24);
}

// The header names twelve columns in the order the fields are joined below; a column added to one
// must be added to the other at the same place.
QStringList boardsTable(const BoardList& list, const QTimeZone& zone) {
    QStringList lines{QStringLiteral("tableau\tétat\tâge\tdernier signe\tbureau\tdisposition\tprogramme\t"
                                     "version\tdernier chargement\tpanne\tdernière panne\tle")};
    for (const BoardStatus& b : list.boards)
        lines << QStringList{b.beat.board,
                             stateWord(b.state()),
                             ageText(b.ageMs),
                             shown(b.heartbeat, zone),
                             b.beat.office,
                             QString::number(b.beat.layout),
                             b.beat.program,
                             b.beat.version,
                             shown(b.beat.lastReload, zone),
                             b.beat.failure.isEmpty() ? QStringLiteral("-") : b.beat.failure,
                             b.lastFailure.isEmpty() ? QStringLiteral("-") : b.lastFailure,
                             shown(b.lastFailureAt, zone)}
                     .join(QLatin1Char('\t'));
    return lines;
}

QByteArray boardsJson(const BoardList& list, const QTimeZone& zone) {
    QJsonArray boards;
    for (const BoardStatus& b : list.boards)
        boards.append(QJsonObject{
            {QStringLiteral("board"), b.beat.board},
            {QStringLiteral("state"), stateKey(b.state())},
            {QStringLiteral("age_s"), double(b.ageMs / 1000)},
            {QStringLiteral("heartbeat"), iso(b.heartbeat, zone)},
            {QStringLiteral("office"), b.beat.office},
            {QStringLiteral("layout"), b.beat.layout},
            {QStringLiteral("program"), b.beat.program},
            {QStringLiteral("version"), b.beat.version},
            {QStringLiteral("last_reload"), iso(b.beat.lastReload, zone)},
            {QStringLiteral("failure"), textOrNull(b.beat.failure)},
            {QStringLiteral("last_failure"), textOrNull(b.lastFailure)},
            {QStringLiteral("last_failure_at"), iso(b.lastFailureAt, zone)},
        });
    // The period and both limits are published (60, 150 and 600 s) so a watching script can judge
    // a state itself from age_s.
    const QJsonObject document{
        {QStringLiteral("zone"), QString::fromUtf8(zone.id())},
        {QStringLiteral("server_time"), iso(list.serverNow, zone)},
        {QStringLiteral("heartbeat_period_s"), kHeartbeatPeriodMs / 1000},
        {QStringLiteral("late_after_s"), double(kLateAfterMs / 1000)},
        {QStringLiteral("silent_after_s"), double(kSilentAfterMs / 1000)},
        {QStringLiteral("forgotten"), list.forgotten},
        {QStringLiteral("boards"), boards},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace tavorin
