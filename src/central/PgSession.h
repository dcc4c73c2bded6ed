#pragma once

#include "central/PgConnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;
class QTimer;

namespace tavorin {

// One connection to the central database driven by the Qt event loop, so that nothing waits on the
// server: libpq connects and runs one statement at a time, each step taken when the connection's socket
// is ready as libpq asked (a QSocketNotifier for reading, one for writing), each bounded in time by a
// QTimer. Notifications are handed over as they arrive. No thread.
//
// Callbacks come from the event loop, never from within `open` or `run`, and may call `run` or
// `close` again.
class PgSession {
public:
    using Opened = std::function<void(const QString& error)>; // empty when connected
    using Answered = std::function<void(std::optional<PgRows> rows, const QString& error)>;

    PgSession();
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Starts connecting (PgConnection::start, its bounds on the session); `opened` once done.
    void open(const QString& url, Opened opened);
    // Runs one statement on an open, idle session; `answered` with its rows, or none and why. A
    // statement whose answer breaks the connection, or does not come within kAnswerBoundMs, closes the
    // session before `answered`.
    void run(const PgStatement& statement, Answered answered);
    // Drops the connection, and with it any step under way (its callback is not called).
    void close();

    bool isOpen() const { return state_ == State::Idle || state_ == State::Running; }
    bool connecting() const { return state_ == State::Connecting; }
    bool running() const { return state_ == State::Running; }
    // The value in effect of a connection keyword, empty without a connection.
    QString setting(const char* keyword) const { return db_ ? db_->setting(keyword) : QString(); }

    // A notification arrived (any number of them, on any channel listened to).
    void setOnNotified(std::function<void()> onNotified) { onNotified_ = std::move(onNotified); }
    // Whether `open` refuses a connection that does not verify the server (see unverifiedServer), and
    // whether the last `open` failed for that: trying again changes nothing.
    void setRequireVerifiedServer(bool require) { requireVerified_ = require; }
    bool refused() const { return refused_; }

    // The connection broke while no statement was running.
    void setOnBroken(std::function<void(const QString& why)> onBroken) { onBroken_ = std::move(onBroken); }

    // What the server gets to answer a statement before the connection counts as gone: twice its
    // statement_timeout, so a server that cancels in time always has its say.
    static constexpr int kAnswerBoundMs = 10000;

private:
    enum class State { Closed, Connecting, Idle, Running };

    void watch(bool read, bool write);
    void onReadable();
    void onWritable();
    void onBound();
    void stepConnect();
    void sendRest();
    void failSoon(const QString& why);
    void connectDone(const QString& error);
    void answerDone();

    State state_ = State::Closed;
    std::unique_ptr<PgConnection> db_;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    std::unique_ptr<QTimer> bound_; // the time the step under way may take; 0 for a failure to report
    QString failure_;               // why the step failed, reported at the bound's time-out
    int boundMs_ = 0;
    bool requireVerified_ = false;
    bool refused_ = false;
    Opened opened_;
    Answered answered_;
    std::function<void()> onNotified_;
    std::function<void(const QString&)> onBroken_;
};

} // namespace tavorin
