#pragma once

#include <chrono>

struct sqlite3;

namespace tavorin {

// The bounds of one SQLite connection: how long a statement waits for another program's lock (the busy
// time-out), how long it may run besides (0: no bound), and how much memory it may take (SQLite's
// heap beyond what it held when the statement began). A statement past a bound is interrupted, so that
// a hostile file (an endless recursive view) can neither hold the board nor fill its memory.
// What one statement may take of SQLite's heap: far above what the program's own statements need
// (their temporary store is on disk), far below what the machine has.
constexpr long long kStatementHeapBytes = 64LL * 1024 * 1024;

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

    // Whether the last statement was interrupted by its time bound, or by its memory bound.
    bool expired() const { return expired_; }
    bool overMemory() const { return overMemory_; }
    int boundMs() const { return boundMs_; }

private:
    using Clock = std::chrono::steady_clock;
    static int onProgress(void* self);
    static int onBusy(void* self, int count);

    int busyTimeoutMs_ = 0;
    int boundMs_ = 0;
    bool armed_ = false;
    bool expired_ = false;
    bool overMemory_ = false;
    long long heapAtStart_ = 0;
    Clock::time_point start_{};
    Clock::duration waited_{}; // waiting for locks, which the busy time-out bounds instead
};

} // namespace tavorin
