#pragma once
// The program under its scripted driver in a child process, one command at a time: each command is
// sent only when the previous one has answered, so the answers say exactly which actions completed.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "tests/reliability/ChildProcess.h"

namespace reliability {

/// The built program and resource tree (this test's build folder).
std::string programPath();
std::string resourcesPath();

class DriverSession {
public:
    /// Starts tarnwick-puzzles --headless --data-dir DIR --seed N --script - (with the built resources);
    /// its standard error goes to `errorFile`. A test run as root may start it as another `user`.
    DriverSession(const std::string& dataDir, unsigned seed, const std::string& errorFile,
                  std::optional<uid_t> user = std::nullopt);

    bool started() const { return child_->started(); }
    pid_t pid() const { return child_->pid(); }
    /// Sends one command and waits for its answer (nullopt when none came within `timeout`).
    std::optional<std::string> run(const std::string& command,
                                   std::chrono::milliseconds timeout = std::chrono::seconds(120));
    /// Sends one command and returns at once.
    bool send(const std::string& command) { return child_->writeLine(command); }
    /// An answer that is already there or arrives within `timeout`.
    std::optional<std::string> answer(std::chrono::milliseconds timeout) { return child_->readLine(timeout); }
    void kill() { child_->kill(); }
    /// Ends the script and waits for the program; its exit code.
    int finish() { return child_->wait(); }

private:
    std::unique_ptr<ChildProcess> child_;
};

}  // namespace reliability
