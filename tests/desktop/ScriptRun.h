#pragma once
// Runs the built program on a driver script in a fresh data folder and returns its answers, one
// per command: the key tests compare a script played by keys with the same script played by taps.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace scriptrun {

inline const std::string kProgram = std::string(TW_BIN_DIR) + "/tarnwick-puzzles";

inline std::filesystem::path freshFolder(const std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tw-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// What a shell command printed on its standard output, line by line, and how it ended.
struct Printed {
    int exitCode = -1; // -1 when it could not be started or did not end by exiting
    std::vector<std::string> lines;
};

inline Printed runCommand(const std::string& command)
{
    Printed printed;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) {
        return printed;
    }
    std::string line;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        if (c == '\n') {
            printed.lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    const int status = pclose(out);
    printed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return printed;
}

/// The answers to `lines` run headless with `arguments` (the seed, --no-ads ...) on the data
/// folder `folder`/data, which stays.
inline std::vector<std::string> runIn(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                                      const std::string& arguments = "--seed 7 --no-ads")
{
    {
        std::ofstream script(folder / "script.txt");
        for (const std::string& line : lines) {
            script << line << '\n';
        }
    }
    const std::string command = kProgram + " --headless " + arguments + " --resources " + TW_RES_DIR +
                                " --data-dir " + (folder / "data").string() + " --script " +
                                (folder / "script.txt").string() + " 2>/dev/null";
    return runCommand(command).lines;
}

/// The same in a new folder, removed afterwards.
inline std::vector<std::string> run(const std::string& name, const std::vector<std::string>& lines,
                                    const std::string& arguments = "--seed 7 --no-ads")
{
    const auto folder = freshFolder(name);
    std::vector<std::string> answers = runIn(folder, lines, arguments);
    std::filesystem::remove_all(folder);
    return answers;
}

inline bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace scriptrun
