/*
 * Backs each form Timer with a QTimer owned by this host, made on its first change; its timeout
 * calls the Timer's fire.
 */
#include "ui/QtTimerHost.h"

#include <QTimer>

namespace tavorin {

QtTimerHost::~QtTimerHost() {
    for (QTimer* t : std::as_const(timers_)) delete t;
}

void QtTimerHost::timerChanged(Timer& timer) {
    QTimer*& qt = timers_[&timer];
    if (!qt) {
        qt = new QTimer(this);
        connect(qt, &QTimer::timeout, this, [&timer] { timer.fire(); });
    }
    if (timer.running()) qt->start(timer.interval()); // restarts the count, as the form runtime does
    else qt->stop();
}

void QtTimerHost::timerDetached(Timer& timer) {
    // take removes the entry, so a later change to the same Timer makes a new QTimer.
    if (QTimer* qt = timers_.take(&timer)) {
        qt->stop();
        qt->deleteLater();
    }
}

} // namespace tavorin
