#pragma once

#include <QString>

#include <functional>

namespace tavorin {

class TimerHost;

// A form timer: fires its handler every `interval` milliseconds while enabled. An interval of 0
// never fires. Setting the interval or enabling a stopped timer starts its count again.
class Timer {
public:
    Timer(QString name, int intervalMs, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const QString& name() const { return name_; }
    int interval() const { return interval_; }
    bool enabled() const { return enabled_; }
    bool running() const { return enabled_ && interval_ > 0; }

    void setInterval(int ms);
    void setEnabled(bool on);
    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // Hands the timer to the host that makes it fire; null detaches it.
    void attach(TimerHost* host);
    // Called by the host when the interval has run out.
    void fire();

private:
    void changed();

    QString name_;
    int interval_;
    bool enabled_;
    std::function<void()> handler_;
    TimerHost* host_ = nullptr;
};

// Makes timers fire: the Qt event loop in the program, a manual clock in tests and virtual-time runs.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    // The timer was attached, or its interval or enabled flag was set: its count starts again.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void timerDetached(Timer& timer) = 0;
};

} // namespace tavorin
