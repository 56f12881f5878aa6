// Two copies of the program on one data folder: the second says the folder is taken and ends
// without reading or writing what is stored there; once the first ends, however it ends, the
// folder is free again.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/ScriptRun.h"
#include "tests/reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folder with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder)
{
    // Keyed by name, so two snapshots compare equal whatever order the folder is listed in.
    // Modification times are not part of it.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        // For an empty file this sets the stream's fail bit, but str() still gives an empty
        // string, so the file is listed too.
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

struct Outcome {
    int exitCode = -1;
    std::vector<std::string> answers;
    std::string errors;
};

// A whole run of the program on the folder, its standard error kept.
Outcome runOn(const fs::path& data, const fs::path& scratch, const std::string& script)
{
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it. The test keeps its data folder inside scratch, so the script
    // and error files lie beside the data and do not count as changes to it.
    std::ofstream(scratch / "script.txt") << script;
    const std::string command = scriptrun::kProgram + " --headless --seed 3 --resources " + TW_RES_DIR +
                                " --data-dir " + data.string() + " --script " + (scratch / "script.txt").string() +
                                " 2>" + (scratch / "errors.txt").string();
    scriptrun::Printed printed = scriptrun::runCommand(command);
    Outcome run{printed.exitCode, std::move(printed.lines), {}};
    std::ifstream errors(scratch / "errors.txt");
    // Just the first line is kept; it stays empty when the program had nothing to say.
    std::getline(errors, run.errors);
    return run;
}

TEST(SecondCopy, EndsWithoutTouchingTheFolderUntilTheFirstHasEnded)
{
    const struct {
        const char* name;
        std::function<void(reliability::ChildProcess&)> end;
    } endings[] = {
        {"quit", [](reliability::ChildProcess& first) {
             // Waiting for the end matters: the next run follows at once and would find the folder
             // still held.
             first.writeLine("quit");
             first.wait();
         }},
        {"killed", [](reliability::ChildProcess& first) { first.kill(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        const fs::path scratch = scriptrun::freshFolder("second-copy");
        const fs::path data = scratch / "data";
        reliability::ChildProcess first({scriptrun::kProgram, "--headless", "--seed", "3", "--resources", TW_RES_DIR,
                                         "--data-dir", data.string(), "--script", "-"},
                                        (scratch / "first-errors.txt").string());
        // The first copy has launched and stored its launch once this answers.
        ASSERT_TRUE(first.writeLine("wait 1"));
        ASSERT_TRUE(first.readLine(std::chrono::seconds(60)));
        // The first copy gets no command until the snapshots are compared, so a difference would
        // be the second copy's doing.
        const auto before = contentsOf(data);

        const Outcome second = runOn(data, scratch, "wait 1\nsetting user_data_game_count\n");
        EXPECT_EQ(second.exitCode, 2);
        EXPECT_TRUE(second.answers.empty());
        const std::string folder = data.string() + "/";
        EXPECT_EQ(second.errors, "tarnwick-puzzles: Tarnwick Puzzles is already open on the data folder " + folder +
                                     " (another copy holds " + folder + "tarnwick-puzzles.lock); close it to play here");
        EXPECT_EQ(contentsOf(data), before) << "the second copy touched the folder";

        // Still 1: the first copy goes on working and the refused launch was not counted.
        ASSERT_TRUE(first.writeLine("setting user_data_game_count"));
        const auto count = first.readLine(std::chrono::seconds(60));
        EXPECT_TRUE(count && scriptrun::contains(*count, "\"value\":1")) << count.value_or("no answer");
        ending.end(first);

        const Outcome after = runOn(data, scratch, "wait 1\nsetting user_data_game_count\n");
        EXPECT_EQ(after.exitCode, 0) << after.errors;
        ASSERT_EQ(after.answers.size(), 2u) << after.errors;
        // The first launch and this one make 2; a counted refusal would have made it 3. After the
        // kill this also shows that the first launch was already stored and that a copy with no
        // chance to tidy up does not block the folder.
        EXPECT_TRUE(scriptrun::contains(after.answers[1], "\"value\":2")) << after.answers[1];
        fs::remove_all(scratch);
    }
}

}  // namespace
