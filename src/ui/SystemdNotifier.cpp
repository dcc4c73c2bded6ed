/*
 * Tells systemd that the board is ready and that its event loop still runs. Only under
 * NOTIFY_SOCKET, the constructor filters the window's events and may start a watchdog timer whose
 * period watchdogPingInterval() takes from the environment. The window's first paint then triggers
 * a single queued READY=1.
 */
#include "ui/SystemdNotifier.h"

#include "platform/ServiceNotify.h"

#include <QEvent>

#include <cstdio>

#include <unistd.h>

namespace tavorin {

std::optional<std::chrono::milliseconds> watchdogPingInterval(const QByteArray& watchdogUsec,
                                                              const QByteArray& watchdogPid, qint64 ownPid,
                                                              qint64 parentPid) {
    bool ok = false;
    const qint64 usec = watchdogUsec.toLongLong(&ok);
    if (!ok || usec <= 0) return std::nullopt;
    // With no WATCHDOG_PID, the watchdog is taken as meant for this process.
    if (!watchdogPid.isEmpty()) {
        const qint64 pid = watchdogPid.toLongLong(&ok);
        if (!ok || (pid != ownPid && pid != parentPid)) return std::nullopt;
    }
    // WATCHDOG_USEC is in microseconds, so dividing by 2000 gives half of it in milliseconds:
    // 10000000 gives 5000 ms, and anything under 2000 is held at 1 ms.
    return std::chrono::milliseconds(qMax<qint64>(1, usec / 2000));
}

SystemdNotifier::SystemdNotifier(QObject* window) : window_(window) {
    if (qEnvironmentVariableIsEmpty("NOTIFY_SOCKET")) return;
    window_->installEventFilter(this);
    const auto every =
        watchdogPingInterval(qgetenv("WATCHDOG_USEC"), qgetenv("WATCHDOG_PID"), getpid(), getppid());
    if (!every) return;
    watchdog_.setTimerType(Qt::PreciseTimer);
    watchdog_.setInterval(*every);
    connect(&watchdog_, &QTimer::timeout, this, [] { notifyService("WATCHDOG=1"); });
    watchdog_.start();
}

bool SystemdNotifier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Paint && !painted_) {
        // Setting painted_ and removing the filter make READY=1 go out once, whatever later paints
        // do.
        painted_ = true;
        window_->removeEventFilter(this);
        // The filter runs before the paint: ready once this event (the paint and its flush) is done.
        QMetaObject::invokeMethod(
            this,
            [] {
                notifyService(QByteArrayLiteral("READY=1\nSTATUS=tableau à l'écran"));
                // Said in the service's journal too, beside whatever the start said before.
                std::fputs("prêt : le tableau est à l'écran\n", stderr);
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace tavorin
