/*
 * Runs sox as a child process to make sound files and to measure them. synthesise writes a raw WAV
 * from the job's effects, then a second sox run mixes, shapes and normalises it into the target,
 * and the result is measured before it is accepted. runProgram starts the processes; statOf reads
 * the error text it captures to get numbers.
 */
#include "tools/assets/Sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "tools/assets/AssetError.h"

extern char** environ;

namespace tw::assets {

namespace {

constexpr double kPeakLimitDb = -3.0;

// sox prints its stats on standard error. strtod takes the first number after the label, which is
// the overall value when there are several channels.
std::optional<double> statOf(const std::filesystem::path& file, const std::string& label) {
    std::string errors;
    if (runProgram({"sox", file.string(), "-n", "stats"}, &errors) != 0) return std::nullopt;
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(label, 0) != 0) continue;
        const std::string value = line.substr(label.size());
        char* end = nullptr;
        const double v = std::strtod(value.c_str(), &end);
        if (end != value.c_str()) return v;
    }
    return std::nullopt;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, std::string* errors) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close before the loop below, or read would never see the end of
    // the stream.
    close(pipeFds[1]);
    std::string captured;
    char buffer[4096];
    // Reading to the end before waitpid keeps a child with much output from blocking on a full
    // pipe.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) captured.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    if (errors) *errors = captured;
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void synthesise(const SoundJob& job, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path raw = file.string() + ".raw.wav";
    std::vector<std::string> make = {"sox", "-R", "-n", "-r", "44100", "-c", std::to_string(job.channels), "-b", "16", raw.string()};
    make.insert(make.end(), job.effects.begin(), job.effects.end());
    std::string errors;
    if (runProgram(make, &errors) != 0) throw AssetError(job.where + ": sox failed: " + errors);

    std::vector<std::string> finish = {"sox", "-R", raw.string()};
    if (file.extension() == ".mp3") finish.insert(finish.end(), {"-C", "128"});
    else finish.insert(finish.end(), {"-b", "16"});
    finish.insert(finish.end(), {file.string(), "remix", "-"});
    finish.insert(finish.end(), job.finishEffects.begin(), job.finishEffects.end());
    // Normalising comes last because the finishing effects can change the level.
    finish.insert(finish.end(), {"gain", "-n", std::to_string(job.peakDb)});
    const int status = runProgram(finish, &errors);
    // Removed before the status test, so that a failed second run leaves no temporary file.
    std::filesystem::remove(raw);
    if (status != 0) throw AssetError(job.where + ": sox failed: " + errors);

    // The written file is measured because MP3 encoding can move the peak away from the requested
    // value.
    const auto peak = peakDb(file);
    if (!peak) throw AssetError(job.where + ": cannot measure " + file.string());
    if (*peak > kPeakLimitDb) {
        throw AssetError(job.where + ": " + file.string() + " peaks at " + std::to_string(*peak) + " dBFS, above -3");
    }
    // Digital silence reads as -inf, which strtod accepts and this test catches.
    if (*peak < -60) throw AssetError(job.where + ": " + file.string() + " is silent");
}

std::optional<double> peakDb(const std::filesystem::path& file) { return statOf(file, "Pk lev dB"); }

std::optional<double> durationSeconds(const std::filesystem::path& file) { return statOf(file, "Length s"); }

}  // namespace tw::assets
