#pragma once

// What the floor windows do once painted, as the board does: with TAVORIN_EXIT_AFTER_FIRST_FRAME set,
// "first-frame" on standard output after the first paint, then the end.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace tavorin::bench {

class FirstFrameReport {
public:
    void painted() {
        if (reported_ || !qEnvironmentVariableIsSet("TAVORIN_EXIT_AFTER_FIRST_FRAME")) return;
        reported_ = true;
        std::puts("first-frame");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool reported_ = false;
};

} // namespace tavorin::bench
