#pragma once

#include <cstdint>
#include <string>

namespace tavorin::test {

// What a week-long run watches of its own process, hour by hour from the end of the first hour:
// resident memory and open descriptors. Prints its figures at the end.
class WeekWatch {
public:
    explicit WeekWatch(std::string run);

    // Call at the end of every simulated hour (1 for the first).
    void hour(int hour);
    std::int64_t residentGrowth() const { return lastResident_ - firstResident_; }
    std::int64_t peakResidentGrowth() const { return peakResident_ - firstResident_; }
    int firstDescriptors() const { return firstDescriptors_; }
    // The hours whose descriptor count differed from the first hour's, and the first such count.
    int hoursWithOtherDescriptors() const { return otherDescriptorHours_; }
    int otherDescriptors() const { return otherDescriptors_; }

    void print(long long reloads, long long failedReloads) const;

private:
    std::string run_;
    std::int64_t startedMs_;
    std::int64_t firstResident_ = 0, lastResident_ = 0, peakResident_ = 0;
    int firstDescriptors_ = 0, otherDescriptorHours_ = 0, otherDescriptors_ = 0;
    int hours_ = 0;
};

} // namespace tavorin::test
