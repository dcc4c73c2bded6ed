#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tavorin::bench {

// A program started by the figures harness, its standard output on a pipe, in the harness's
// environment. The harness measures it from outside: time to a line it prints, CPU time, resident
// memory.
class ChildProcess {
public:
    // `exitAfterFirstFrame` sets TAVORIN_EXIT_AFTER_FIRST_FRAME for it.
    ChildProcess(const std::vector<std::string>& command, bool exitAfterFirstFrame);
    ~ChildProcess(); // a child still running is terminated
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    std::chrono::steady_clock::time_point started() const { return started_; }
    // The next line of its output; none at the end.
    std::optional<std::string> readLine();
    // Reads its output until a line equal to `line`; the time it came, or none at the end of output.
    std::optional<std::chrono::steady_clock::time_point> waitForLine(const std::string& line);
    // User plus system time it has used so far, in seconds, from /proc.
    double cpuSeconds() const;
    // Its peak resident memory so far (VmHWM), in kilobytes, from /proc.
    long peakResidentKb() const;
    void terminate();
    // Waits for its end (reading and dropping its output); its exit status, peak resident memory in
    // kilobytes and the CPU time it used in all, in seconds.
    struct End {
        int status = -1;
        long peakResidentKb = 0;
        double cpuSeconds = 0;
    };
    End wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string pending_;
    std::chrono::steady_clock::time_point started_;
};

} // namespace tavorin::bench
