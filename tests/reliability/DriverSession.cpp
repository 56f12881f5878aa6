/*
 * Builds the command line for the built program, starts it as a ChildProcess, and pairs each
 * command sent with the line read back.
 */
#include "tests/reliability/DriverSession.h"

#include <vector>

namespace reliability {

std::string programPath()
{
    return std::string(TW_BIN_DIR) + "/tarnwick-puzzles";
}

std::string resourcesPath()
{
    return TW_RES_DIR;
}

DriverSession::DriverSession(const std::string& dataDir, unsigned seed, const std::string& errorFile,
                             std::optional<uid_t> user)
{
    const std::vector<std::string> arguments = {programPath(), "--headless", "--data-dir", dataDir,
                                                "--resources", resourcesPath(), "--seed", std::to_string(seed),
                                                "--script", "-"};
    child_ = std::make_unique<ChildProcess>(arguments, errorFile, user);
}

std::optional<std::string> DriverSession::run(const std::string& command, std::chrono::milliseconds timeout)
{
    // A command that cannot be sent returns at once instead of waiting out the timeout; callers
    // get nullopt in both cases.
    if (!send(command)) {
        return std::nullopt;
    }
    return answer(timeout);
}

}  // namespace reliability
