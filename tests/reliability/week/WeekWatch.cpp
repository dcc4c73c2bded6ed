/*
 * Samples the process's resident memory and descriptor count once per simulated hour, then prints
 * a summary. The first hour's sample is the baseline. Later hours update the last and peak
 * resident figures and count the hours whose descriptor count differs from the baseline. hour(1)
 * must come first, since every growth is measured from it.
 */
#include "WeekWatch.h"

#include "reliability/support/ProcessFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tavorin::test {

namespace {

std::int64_t nowMs() {
    // steady_clock keeps the real-time figure free of wall-clock changes.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double megabytes(std::int64_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

WeekWatch::WeekWatch(std::string run) : run_(std::move(run)), startedMs_(nowMs()) {}

void WeekWatch::hour(int hour) {
    hours_ = hour;
    const std::int64_t resident = residentBytes();
    const int descriptors = openDescriptors();
    if (hour == 1) {
        firstResident_ = peakResident_ = resident;
        firstDescriptors_ = descriptors;
    } else if (descriptors != firstDescriptors_ && otherDescriptorHours_++ == 0) {
        otherDescriptors_ = descriptors;
    }
    lastResident_ = resident;
    // On hour 1 this max leaves the baseline unchanged.
    peakResident_ = std::max(peakResident_, resident);
}

void WeekWatch::print(long long reloads, long long failedReloads) const {
    std::printf("[ figures  ] %s: %d simulated hours, %lld reloads (%lld failed) in %.1f s of real time\n",
                run_.c_str(), hours_, reloads, failedReloads, double(nowMs() - startedMs_) / 1000.0);
    std::printf("[ figures  ] %s: resident memory %.2f MB after the first hour, %.2f MB at the end "
                "(growth %+.3f MB, peak growth %+.3f MB)\n",
                run_.c_str(), megabytes(firstResident_), megabytes(lastResident_),
                megabytes(residentGrowth()), megabytes(peakResidentGrowth()));
    std::printf("[ figures  ] %s: open descriptors %d after the first hour, %d hours with another count\n",
                run_.c_str(), firstDescriptors_, otherDescriptorHours_);
    std::fflush(stdout);
}

} // namespace tavorin::test
