/*
 * Starts a program with posix_spawn, wired to two pipes: one feeds its standard input and one
 * drains its standard output. request writes a whole line, retrying partial and interrupted
 * writes, then hands over to readLine. readLine keeps whatever arrives past the first newline in
 * buffered_ for the next call. The destructor closes both ends first, so the child sees the end of
 * its input and ends, and only then waits for it.
 */
#include "reliability/support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavorin::test {

namespace {

void pipeOrThrow(int fds[2]) {
    // Close-on-exec, so that neither this program's other children nor the child itself keep ends
    // they do not use (a reader would never see the end of its input).
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
    // A program that has ended must fail the request, not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    pipeOrThrow(in);
    pipeOrThrow(out);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // argv[0] is taken as a path, since posix_spawn does not search PATH, so the program must be
    // named by its location.
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // If this process kept out[1], read would never return 0 after the child ends, because a write
    // end would still be open.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) {
        close(toChild_);
        close(fromChild_);
        throw std::runtime_error("cannot start " + arguments.front());
    }
}

ChildProcess::~ChildProcess() {
    close(toChild_);
    close(fromChild_);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string ChildProcess::request(const std::string& line, int timeoutMs) {
    const std::string text = line + '\n';
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t n = write(toChild_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the other program is gone");
        sent += std::size_t(n);
    }
    return readLine(timeoutMs);
}

std::string ChildProcess::readLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string reply = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return reply;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fromChild_, POLLIN, 0};
        // A deadline already passed counts as silence without polling. The deadline is fixed once
        // per call, so retries after EINTR or after a partial line do not extend it.
        const int ready = left.count() > 0 ? poll(&p, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) throw std::runtime_error("the other program did not answer in time");
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the other program ended");
        buffered_.append(chunk, std::size_t(n));
    }
}

} // namespace tavorin::test
