#pragma once

#include <chrono>

struct sqlite3;

namespace tavorin {

// The time bounds of one SQLite connection: how long a statement waits for another program's lock
// (the busy time-out) and how long it may run besides (0: no bound). A statement past its bound is
// interrupted, so that a hostile file (an endless recursive view) cannot hold the board.
class StatementDeadline {
public:
    StatementDeadline() = default;
    StatementDeadline(const StatementDeadline&) = delete;
    StatementDeadline& operator=(const StatementDeadline&) = delete;

    // Installs the handlers on `db`, which must not outlive this object's place.
    void install(sqlite3* db, int busyTimeoutMs, int statementTimeoutMs);

    // While an Armed lives, the statement it covers runs against the bound.
    class Armed {
    public:
        explicit Armed(StatementDeadline& d);
        ~Armed();
        Armed(const Armed&) = delete;
        Armed& operator=(const Armed&) = delete;

    private:
        StatementDeadline& d_;
    };

    // Whether the last statement was interrupted by its bound.
    bool expired() const { return expired_; }
    int boundMs() const { return boundMs_; }

private:
    using Clock = std::chrono::steady_clock;
    static int onProgress(void* self);
    static int onBusy(void* self, int count);

    int busyTimeoutMs_ = 0;
    int boundMs_ = 0;
    bool armed_ = false;
    bool expired_ = false;
    Clock::time_point start_{};
    Clock::duration waited_{}; // waiting for locks, which the busy time-out bounds instead
};

} // namespace tavorin
