#pragma once
// A program run in a child process with its standard input and output on pipes: lines are written
// to it and its answers read back one at a time, and it can be killed at any moment.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace reliability {

class ChildProcess {
public:
    /// Starts `arguments[0]` with the arguments; its standard error goes to `errorFile`. A test
    /// run as root may start it as another `user`, for whom a folder's permissions hold.
    ChildProcess(const std::vector<std::string>& arguments, const std::string& errorFile,
                 std::optional<uid_t> user = std::nullopt);
    /// Kills the child if it still runs and waits for it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    /// Writes one line (a newline is added); false when the child no longer reads.
    bool writeLine(const std::string& line);
    /// Closes the child's standard input (the end of the script).
    void closeInput();
    /// The next line of the child's output; nullopt at its end or after `timeout`.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    /// SIGKILL, then waits for the child.
    void kill();
    /// Waits for the child to end; its exit code, or -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    bool ended_ = false;
    int status_ = 0;
};

}  // namespace reliability
