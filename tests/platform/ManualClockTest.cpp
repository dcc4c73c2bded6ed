// Virtual time: the order timers fire in, and what restarts their count.
#include "platform/ManualClock.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tavorin {
namespace {

TEST(ManualClock, FiresDueTimersInTimeOrderThenAttachOrder) {
    ManualClock clock;
    QStringList fired;
    Timer a(QStringLiteral("a"), 300, true), b(QStringLiteral("b"), 200, true), c(QStringLiteral("c"), 300, true);
    for (Timer* t : {&a, &b, &c}) {
        t->setHandler([&fired, t, &clock] { fired << QStringLiteral("%1@%2").arg(t->name()).arg(clock.elapsedMs()); });
        t->attach(&clock);
    }
    clock.advance(600);
    EXPECT_EQ(fired, QStringList({"b@200", "a@300", "c@300", "b@400", "a@600", "b@600", "c@600"}));
    EXPECT_EQ(clock.now(), QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addMSecs(600));
}

TEST(ManualClock, IntervalsEnablingAndHandlersThatChangeTimers) {
    ManualClock clock;
    int ticks = 0, otherTicks = 0;
    Timer t(QStringLiteral("t"), 1000, true), other(QStringLiteral("o"), 0, true);
    t.setHandler([&] { ++ticks; });
    other.setHandler([&] { ++otherTicks; });
    t.attach(&clock);
    other.attach(&clock);
    clock.advance(10000);
    EXPECT_EQ(otherTicks, 0) << "an interval of 0 never fires";
    EXPECT_EQ(ticks, 10);

    clock.advance(500);
    t.setInterval(1000); // the count starts again from here
    clock.advance(999);
    EXPECT_EQ(ticks, 10);
    clock.advance(1);
    EXPECT_EQ(ticks, 11);

    t.setEnabled(true); // already running: no restart
    clock.advance(1000);
    EXPECT_EQ(ticks, 12);

    // A handler that stops its own timer and starts another: both take effect at once.
    Timer starter(QStringLiteral("s"), 100, true), started(QStringLiteral("x"), 50, false);
    int startedTicks = 0;
    starter.setHandler([&] {
        starter.setEnabled(false);
        started.setEnabled(true);
    });
    started.setHandler([&] { ++startedTicks; });
    starter.attach(&clock);
    started.attach(&clock);
    clock.advance(200); // starter at +100, then started at +150 and +200
    EXPECT_FALSE(starter.enabled());
    EXPECT_EQ(startedTicks, 2);

    t.attach(nullptr); // detached timers never fire
    clock.advance(5000);
    EXPECT_EQ(ticks, 12);
}

} // namespace
} // namespace tavorin
