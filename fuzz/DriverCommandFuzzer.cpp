// Driver scripts: every line of any text is a command or is refused with a reason, and a command
// holds only values the driver can act on (counts, waits and steps within their bounds, finite
// points).

#include <algorithm>
#include <cmath>
#include <string_view>

#include "desktop/DriverCommand.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isFinite(const tw::Vec2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

void check(const desktop::DriverCommand& command)
{
    using desktop::DriverCommand;
    fuzz::require(command.frames <= DriverCommand::kMostFrames, "frames within bounds");
    fuzz::require(command.seconds >= 0.0 && command.seconds <= DriverCommand::kLongestWait, "wait within bounds");
    fuzz::require(command.steps >= 1 && command.steps <= DriverCommand::kMostDragSteps, "drag steps within bounds");
    fuzz::require(isFinite(command.point) && isFinite(command.to), "points are finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view script = fuzz::text(data, size);
    while (!script.empty()) {
        const std::size_t end = std::min(script.find('\n'), script.size());
        const desktop::ParsedLine parsed = desktop::parseDriverCommand(script.substr(0, end));
        if (parsed.command) {
            check(*parsed.command);
        } else {
            fuzz::require(!parsed.error.empty(), "a refused line says why");
        }
        script.remove_prefix(std::min(end + 1, script.size()));
    }
    return 0;
}
