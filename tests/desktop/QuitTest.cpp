// Quitting keeps the game: SIGTERM, SIGINT and Ctrl+Q end a running program after the
// application's background step, so a Sudoku level in play keeps its clock, and the store is
// closed so the data folder holds one database file.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/desktop/ScriptRun.h"
#include "tests/reliability/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// From the hub into the first Sudoku level, three entries, then three seconds of play.
const std::vector<std::string> kPlay = {
    "wait 1", "tap #101", "wait 1.6", "touch 59 392", "tap GameLayer/Panel_9g/btn_5", "touch 138 392",
    "tap GameLayer/Panel_9g/btn_5", "touch 217 392", "tap GameLayer/Panel_9g/btn_5", "setting level_time_3_1_1",
    "wait 3",
};
constexpr int kSecondsPlayed = 3;

TEST(Quit, SignalsAndCtrlQStoreTheRunningGameAndEndAtOnce)
{
    struct Case {
        const char* name;
        std::function<void(reliability::ChildProcess&)> quit;
    } cases[] = {
        {"SIGTERM", [](reliability::ChildProcess& child) { ::kill(child.pid(), SIGTERM); }},
        {"SIGINT", [](reliability::ChildProcess& child) { ::kill(child.pid(), SIGINT); }},
        {"Ctrl+Q", [](reliability::ChildProcess& child) { child.writeLine("key Ctrl+Q"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = scriptrun::freshFolder("quit");
        {
            reliability::ChildProcess child({scriptrun::kProgram, "--headless", "--seed", "5", "--resources", TW_RES_DIR,
                                             "--data-dir", (folder / "data").string(), "--script", "-"},
                                            (folder / "stderr.txt").string());
            ASSERT_TRUE(child.started());
            std::string timeBefore;
            for (const std::string& line : kPlay) {
                ASSERT_TRUE(child.writeLine(line));
                const auto answer = child.readLine(std::chrono::seconds(60));
                ASSERT_TRUE(answer && scriptrun::contains(*answer, "{\"ok\":true")) << line << ": " << answer.value_or("");
                timeBefore = line == "setting level_time_3_1_1" ? *answer : timeBefore;
            }
            // The entries stored the time they were made at; the seconds after them are the quit's to store.
            EXPECT_TRUE(scriptrun::contains(timeBefore, "\"value\":0")) << timeBefore;

            const auto asked = std::chrono::steady_clock::now();
            c.quit(child);
            // Ctrl+Q answers its key; then the output ends, as it does at once for the signals.
            while (child.readLine(std::chrono::seconds(5))) {
            }
            EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
            EXPECT_EQ(child.wait(), 0);
        }
        EXPECT_FALSE(fs::exists(folder / "data" / "settings.sqlite-wal"));
        EXPECT_FALSE(fs::exists(folder / "data" / "settings.sqlite-shm"));
        const auto stored = scriptrun::runIn(folder, {"setting level_time_3_1_1", "setting level_play_3_1_1"});
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_TRUE(scriptrun::contains(stored[0], "\"value\":" + std::to_string(kSecondsPlayed))) << stored[0];
        EXPECT_TRUE(scriptrun::contains(stored[1], "\"value\":true")) << stored[1];
        fs::remove_all(folder);
    }
}

}  // namespace
