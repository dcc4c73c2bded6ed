/*
 * Runs a benchmark program as a child process and measures it from outside. The constructor forks
 * and execs it with its standard output on a pipe; readLine and waitForLine take lines from that
 * pipe through a buffer of unread bytes. While the child runs, cpuSeconds and peakResidentKb read
 * its /proc files. wait drains the pipe, reaps the child with wait4 for its final figures and
 * clears the pid. The destructor therefore signals only a child that has not been waited for.
 */
#include "ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tavorin::bench {

ChildProcess::ChildProcess(const std::vector<std::string>& command, bool exitAfterFirstFrame) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    // The pointers point into `command`'s strings, which outlive execv; the child works on its own
    // copy after the fork.
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Taken just before fork, so a measured start includes the fork and the exec.
    started_ = std::chrono::steady_clock::now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        // Only standard output goes to the pipe; standard error stays the harness's own.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        // Set or removed explicitly, so the harness's own environment never decides it.
        if (exitAfterFirstFrame)
            setenv("TAVORIN_EXIT_AFTER_FIRST_FRAME", "1", 1);
        else
            unsetenv("TAVORIN_EXIT_AFTER_FIRST_FRAME");
        // execv takes argv[0] as a path and does no PATH search. If it returns, the child reports
        // the error and exits with 127.
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    // The parent keeps only the read end, so a read sees end of output once the child closes its
    // stdout.
    close(fds[1]);
    output_ = fds[0];
}

ChildProcess::~ChildProcess() {
    // A child never waited for is sent SIGTERM and then reaped.
    if (pid_ > 0) {
        terminate();
        wait();
    }
    if (output_ >= 0) close(output_);
}

std::optional<std::string> ChildProcess::readLine() {
    char buffer[4096];
    // Reads chunks of up to 4096 bytes until a newline is buffered. At end of output or on an
    // error it returns none, and a partial last line stays in `pending_`.
    for (std::size_t end; (end = pending_.find('\n')) == std::string::npos;) {
        const ssize_t n = read(output_, buffer, sizeof buffer);
        if (n <= 0) return std::nullopt;
        pending_.append(buffer, std::size_t(n));
    }
    const std::size_t end = pending_.find('\n');
    std::string line = pending_.substr(0, end);
    // Drops the line and its newline; later bytes stay for the next call.
    pending_.erase(0, end + 1);
    return line;
}

std::optional<std::chrono::steady_clock::time_point> ChildProcess::waitForLine(const std::string& line) {
    // Lines that differ are read and dropped.
    while (const auto got = readLine())
        if (*got == line) return std::chrono::steady_clock::now();
    return std::nullopt;
}

double ChildProcess::cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: the fields after it start past its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Fields are numbered from 3 (the state), so 14 and 15 are utime and stime in ticks. At 100
    // ticks a second, 200 + 50 ticks give 2.5 s.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long ChildProcess::peakResidentKb() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void ChildProcess::terminate() {
    if (pid_ > 0) kill(pid_, SIGTERM);
}

ChildProcess::End ChildProcess::wait() {
    End end;
    if (pid_ <= 0) return end;
    char buffer[4096];
    // Drains the pipe so a child blocked on a full pipe can finish before wait4.
    while (read(output_, buffer, sizeof buffer) > 0) {
    }
    rusage usage{};
    int status = 0;
    if (wait4(pid_, &status, 0, &usage) == pid_) {
        // A child killed by a signal reports 128 plus its number: SIGTERM (15) gives 143. On Linux
        // ru_maxrss is in kilobytes.
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        end.peakResidentKb = usage.ru_maxrss;
        end.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    // Clearing the pid makes later terminate, wait and the destructor do nothing to the process.
    pid_ = -1;
    return end;
}

} // namespace tavorin::bench
