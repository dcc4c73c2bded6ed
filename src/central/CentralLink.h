#pragma once

#include "central/CentralBoards.h"
#include "central/CentralPrices.h"
#include "central/PgSession.h"
#include "platform/Timer.h"
#include "platform/Transfers.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTimer;

namespace tavorin {

class Clock;

// A board's link to the central database: one connection that listens for publishes and reads the
// prices, every exchange on the board's own event loop (PgSession: the socket under QSocketNotifiers, a
// QTimer bounding each step, no thread), so the board never waits on the server.
//
// `read()` answers at once with what the link knows (the last complete read, or why there is none) and
// starts a read in the background; when that read brings something else than what the board last got,
// or a publish was notified, the link calls `onPublished` and the board reloads, taking the new read.
// Before the first answer a read is empty and without failure: the board keeps the prices it has.
//
// When the server goes away the link drops the connection, says so to the board at once (the socket's
// notifier sees the break, no refresh needed), and tries again after 1, 2, 4... up to 60 seconds on the
// board's timers, each wait drawn between half and all of its step so that the boards of a chain do not
// all knock at the same moment when the server comes back; meanwhile a read says why at once and nothing
// else knocks. Once back it reads, and the board catches up.
//
// Heartbeats: the board's state is written every kHeartbeatMs, and at once when its failure begins,
// changes or ends, also without waiting; each write starts the period again, so that a heartbeat is
// never more than a period behind the last. A heartbeat the server refuses (a role without the right)
// is told to the board once per reason.
class CentralLink {
public:
    CentralLink(QString url, TimerHost& timers, const Clock& clock);
    ~CentralLink();
    CentralLink(const CentralLink&) = delete;
    CentralLink& operator=(const CentralLink&) = delete;

    // Called when headquarters published, when a read brought something new (prices, a failure, its
    // end), and so when the link is back after a break.
    void setOnPublished(std::function<void()> onPublished) { onPublished_ = std::move(onPublished); }
    // What a heartbeat says; without it no heartbeat is written.
    void setHeartbeatSource(std::function<BoardHeartbeat()> source) { heartbeatSource_ = std::move(source); }
    // The codes the board shows (asked at each read()); only their prices are read.
    void setCodesSource(std::function<QStringList()> source) { codesSource_ = std::move(source); }

    // By default the link refuses a connection that does not verify the server it reaches (a board far
    // from the server must check its certificate): the refusal is the link's failure, and it never tries
    // again. The site may allow it (central_tls=insecure).
    void allowUnverifiedServer() { session_.setRequireVerifiedServer(false); }
    bool refused() const { return refused_; }

    // What the link knows now, without waiting; starts a read when none is under way (unless the server
    // is away, or this is the board taking the read the link just told it of).
    CentralRead read();
    // Called at the end of a refresh: writes a heartbeat when the board's failure is news to the server
    // (the first heartbeat, a failure that began, changed or ended); the period writes the others.
    void heartbeat();
    // A heartbeat the server refused, and why (once per reason until one is written again).
    void setOnHeartbeatFailed(std::function<void(const QString& why)> onFailed) {
        onHeartbeatFailed_ = std::move(onFailed);
    }

    bool connected() const { return listening_; }
    // An exchange with the server is under way (connecting, reading, writing a heartbeat).
    bool waiting() const { return session_.connecting() || session_.running(); }
    // The wait before the next try (0 when none is due), and the step it was drawn from.
    int reconnectDelayMs() const { return retry_.running() ? retry_.interval() : 0; }
    int reconnectStepMs() const { return retry_.running() ? backoffMs_ : 0; }
    // The reads sent to the server since the link was made.
    int readsSent() const { return readsSent_; }

    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kLastRetryMs = 60000;
    static constexpr int kHeartbeatMs = kHeartbeatPeriodMs;
    // Notifications that arrive less than kNotifySettleMs apart make one read, sent at the latest
    // kNotifyWaitMs after the first.
    static constexpr int kNotifySettleMs = 100;
    static constexpr int kNotifyWaitMs = 500;

private:
    void pump();
    void connect();
    void onOpened(const QString& error);
    void startRead();
    void onRead(std::optional<PgRows> rows, const QString& error);
    void sendHeartbeat();
    void onHeartbeatTimer();
    void onNotified();
    void away(const QString& why);
    void refuse(const QString& why);
    void onRetry();
    void answer(const CentralRead& read, bool notified);

    QString url_;
    const Clock& clock_;
    PgSession session_;
    std::unique_ptr<QTimer> settle_; // the pause that ends a burst of notifications
    QDeadlineTimer settleEnd_;
    Timer retry_;
    Timer heartbeatTimer_;
    bool listening_ = false;
    bool retrying_ = false;     // the connection under way is a reconnection's
    bool readWanted_ = false;   // a read is to be sent once the session is free
    bool notified_ = false;     // a publish was notified since the last read was sent
    bool reading_ = false;      // a read is under way
    bool readNotified_ = false; // the read under way follows a notification
    bool delivering_ = false;   // within onPublished
    bool heartbeatWanted_ = false;
    bool refused_ = false; // the URL does not verify the server: no connection is made
    int readsSent_ = 0;
    int backoffMs_ = kFirstRetryMs; // the step of the next reconnection's wait
    CentralRead current_;           // the last complete read, or why there is none
    CentralRead delivered_;         // what the board last got
    QStringList codes_;
    qint64 lastHeartbeatMs_ = -1;
    QString sentFailure_;    // the failure the last heartbeat told
    QString heartbeatError_; // why the last heartbeat was refused, empty once one is written
    std::function<void()> onPublished_;
    std::function<BoardHeartbeat()> heartbeatSource_;
    std::function<QStringList()> codesSource_;
    std::function<void(const QString&)> onHeartbeatFailed_;
    // Counted among the program's exchanges in flight, so that a run in virtual time holds its clock
    // while the server is waited on. Last, so that it goes first.
    transfers::WaitProbe inFlight_{[this] { return waiting(); }};
};

} // namespace tavorin
