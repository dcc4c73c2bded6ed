#include "platform/Transfers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace tavorin {

namespace {

// Touched by the program's thread only; each state's counters are the atomics.
std::vector<TransferState*>& underWay() {
    static std::vector<TransferState*> states;
    return states;
}

std::vector<const std::function<bool()>*>& probes() {
    static std::vector<const std::function<bool()>*> registered;
    return registered;
}

qint64 monotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// Registered for as long as it is waited on.
class Registration {
public:
    explicit Registration(TransferState& state) : state_(state) {
        state_.startedMs = monotonicMs();
        underWay().push_back(&state_);
    }
    ~Registration() { std::erase(underWay(), &state_); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    TransferState& state_;
};

} // namespace

namespace transfers {

int inFlight() {
    int waiting = int(underWay().size());
    for (const std::function<bool()>* probe : probes())
        if ((*probe)()) ++waiting;
    return waiting;
}

WaitProbe::WaitProbe(std::function<bool()> waiting) : waiting_(std::move(waiting)) {
    probes().push_back(&waiting_);
}

WaitProbe::~WaitProbe() { std::erase(probes(), &waiting_); }

std::optional<TransferProgress> current() {
    if (underWay().empty()) return std::nullopt;
    const TransferState& state = *underWay().back();
    return TransferProgress{state.url, state.received.load(), monotonicMs() - state.startedMs};
}

void cancelAll() {
    for (TransferState* state : underWay())
        state->cancelled = true;
}

} // namespace transfers

void runOffLoop(TransferState& state, const std::function<void()>& work) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    const Registration registered(state);
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        // Queued to the loop's thread; delivered even when it arrives before exec() starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the program is told to end: the transfer must not outlive its caller.
    if (!done) state.cancelled = true;
    worker.join();
}

} // namespace tavorin
