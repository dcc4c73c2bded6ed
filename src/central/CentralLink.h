#pragma once

#include "central/CentralBoards.h"
#include "central/CentralPrices.h"
#include "platform/Timer.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;

namespace tavorin {

class Clock;
class PgConnection;

// A board's link to the central database: one connection, made at the first read, that listens for
// publishes on the board's own event loop (the connection's socket under a QSocketNotifier, no thread).
// When the server goes away the link drops the connection and tries again after 1, 2, 4... up to 60
// seconds on the board's timers; once back it calls `onPublished` so the board catches up.
//
// Heartbeats: the board's state is written at most once a minute.
class CentralLink {
public:
    CentralLink(QString url, TimerHost& timers, const Clock& clock);
    ~CentralLink();
    CentralLink(const CentralLink&) = delete;
    CentralLink& operator=(const CentralLink&) = delete;

    // Called when headquarters published, and when the link is back after a break.
    void setOnPublished(std::function<void()> onPublished) { onPublished_ = std::move(onPublished); }
    // What a heartbeat says; without it no heartbeat is written.
    void setHeartbeatSource(std::function<BoardHeartbeat()> source) { heartbeatSource_ = std::move(source); }

    // The published prices, connecting first when needed. A failure drops the connection and starts the
    // reconnection; until it succeeds a read fails at once with the last connection error.
    CentralRead read();
    // Writes a heartbeat unless one was written less than a minute ago.
    void heartbeat();

    bool connected() const { return db_ != nullptr; }
    int reconnectDelayMs() const { return retry_.running() ? retry_.interval() : 0; }

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 60000;
    static constexpr int kHeartbeatMs = 60000;

private:
    bool connect(QString* error);
    void drop();
    void onSocket();
    void onRetry();
    void published();

    QString url_;
    const Clock& clock_;
    std::unique_ptr<PgConnection> db_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QObject> alive_; // context of queued calls, gone with the link
    Timer retry_;
    Timer heartbeatTimer_;
    qint64 lastHeartbeatMs_ = -1;
    QString lastConnectError_;
    std::function<void()> onPublished_;
    std::function<BoardHeartbeat()> heartbeatSource_;
};

} // namespace tavorin
