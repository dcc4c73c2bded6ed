#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace tavorin {

// How often to tell systemd's watchdog that the board lives: at half the interval systemd set, or never
// when it set none or watches another process. WATCHDOG_PID names the process systemd started: the
// board itself, or the kiosk compositor that runs the board as its one client (the board's parent).
std::optional<std::chrono::milliseconds> watchdogPingInterval(const QByteArray& watchdogUsec,
                                                              const QByteArray& watchdogPid, qint64 ownPid,
                                                              qint64 parentPid);

// Speaks for a board that systemd started as a notify service (NOTIFY_SOCKET set): READY=1 once
// `window` has painted its first frame, then WATCHDOG=1 from a timer of the event loop, so a board
// whose loop is stuck (its screen frozen) is restarted. Does nothing without NOTIFY_SOCKET.
class SystemdNotifier final : public QObject {
public:
    explicit SystemdNotifier(QObject* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* window_;
    QTimer watchdog_;
    bool painted_ = false;
};

} // namespace tavorin
