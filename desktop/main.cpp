/*
 * Parses the arguments after the program name, then prints the usage or hands over to
 * runProgram(), whose result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/Program.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    desktop::Options options;
    std::string error;
    if (!desktop::parseCommandLine(arguments, options, error)) {
        std::fprintf(stderr, "tarnwick-puzzles: %s\n(see tarnwick-puzzles --help)\n", error.c_str());
        return 2;
    }
    // Answered before any setup, so help works even without a display.
    if (options.help) {
        std::fputs(desktop::usage().c_str(), stdout);
        return 0;
    }
    return desktop::runProgram(options);
}
