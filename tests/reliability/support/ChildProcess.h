#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace tavorin::test {

// Another program started by a test and spoken to one line at a time: a request on its standard
// input, one line of reply on its standard output. Closing its input asks it to end; the destructor
// waits for it.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Sends one line and returns the reply, without its line ending. Throws when the program ends or
    // stays silent for `timeoutMs`.
    std::string request(const std::string& line, int timeoutMs = 30000);
    // The next line the program writes on its own (its greeting, say).
    std::string readLine(int timeoutMs = 30000);

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};

} // namespace tavorin::test
