#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace tavorin {

// One network transfer under way: written by the thread that carries it, read by the screen.
struct TransferState {
    QString url;
    qint64 startedMs = 0; // monotonic, QElapsedTimer's clock
    std::atomic<qint64> received{0};
    std::atomic<bool> cancelled{false};
};

// What a screen shows of the transfer under way.
struct TransferProgress {
    QString url;
    qint64 received = 0;
    qint64 elapsedMs = 0;
};

// The transfers of the program's thread, so that a window can show the one it waits on and offer to
// cancel it, and a run in virtual time can hold its clock while one is under way.
namespace transfers {

// HTTP transfers under way, and the other exchanges whose waits are registered below.
int inFlight();
std::optional<TransferProgress> current(); // the latest started
void cancelAll();

// An exchange that waits on the network without a transfer of its own (the central database's
// session, driven by the event loop): while `waiting` says so it counts as in flight. Registered for the
// life of the object.
class WaitProbe {
public:
    explicit WaitProbe(std::function<bool()> waiting);
    ~WaitProbe();
    WaitProbe(const WaitProbe&) = delete;
    WaitProbe& operator=(const WaitProbe&) = delete;

private:
    std::function<bool()> waiting_;
};

} // namespace transfers

// Runs `work` (a transfer registered as `state`) on a worker thread while the calling thread's event
// loop goes on: the board keeps painting and its timers keep firing, and the caller gets the result as
// if it had waited. Without an event loop to keep (no application, or another thread) the work runs
// right here. When the program ends meanwhile, the transfer is cancelled and waited for: libcurl's
// progress callback sees the cancel within a second.
void runOffLoop(TransferState& state, const std::function<void()>& work);

} // namespace tavorin
