#pragma once

#include "platform/Timer.h"

#include <QHash>
#include <QObject>

class QTimer;

namespace tavorin {

// Fires the form timers from the Qt event loop.
class QtTimerHost final : public QObject, public TimerHost {
public:
    explicit QtTimerHost(QObject* parent = nullptr) : QObject(parent) {}
    ~QtTimerHost() override;

    void timerChanged(Timer& timer) override;
    void timerDetached(Timer& timer) override;

private:
    QHash<Timer*, QTimer*> timers_;
};

} // namespace tavorin
