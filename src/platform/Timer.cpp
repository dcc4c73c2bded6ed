/*
 * Holds a timer's settings and reports each change to the attached host, which counts the interval
 * and calls fire; the destructor detaches, so the host is told before the timer goes away.
 */
#include "platform/Timer.h"

namespace tavorin {

Timer::Timer(QString name, int intervalMs, bool enabled)
    : name_(std::move(name)), interval_(intervalMs < 0 ? 0 : intervalMs), enabled_(enabled) {}

Timer::~Timer() { attach(nullptr); }

void Timer::setInterval(int ms) {
    interval_ = ms < 0 ? 0 : ms;
    changed();
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return; // enabling a running timer does not restart its count
    enabled_ = on;
    changed();
}

void Timer::attach(TimerHost* host) {
    // Attaching the same host again does not restart the count.
    if (host_ == host) return;
    if (host_) host_->timerDetached(*this);
    host_ = host;
    if (host_) host_->timerChanged(*this);
}

void Timer::fire() {
    if (running() && handler_) handler_();
}

void Timer::changed() {
    if (host_) host_->timerChanged(*this);
}

} // namespace tavorin
