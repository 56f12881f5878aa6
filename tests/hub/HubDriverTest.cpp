// End to end through the desktop program's scripted driver: it launches, the hub slides in, and each
// button either starts its game or, for a game not in this build, logs that and keeps the hub.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"

namespace {

std::vector<std::string> runScript(const tw::testing::TempFolder& folder, const std::string& script)
{
    const std::string scriptFile = folder.write("script.txt", script);
    const std::string command = std::string(TW_BIN_DIR) + "/tarnwick-puzzles --headless --seed 5 --data-dir " +
                                folder.path() + "data --resources " + TW_RES_DIR + " --script " + scriptFile +
                                " 2>/dev/null";
    std::vector<std::string> answers;
    FILE* out = popen(command.c_str(), "r");
    if (!out) {
        return answers;
    }
    std::array<char, 65536> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), out)) {
        std::string line(buffer.data());
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        answers.push_back(line);
    }
    EXPECT_EQ(pclose(out), 0) << command;
    return answers;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(HubDriver, LaunchWaitForTheHubAndTapEachButton)
{
    struct Case {
        int tag;
        const char* image;
        const char* missingLog;
    };
    const Case cases[] = {
        {101, "btn_shudu.png", "Sudoku not available yet"},
        {102, "btn_1010.png", "Block not available yet"},
        {103, "btn_20.png", "Twenty not available yet"},
        {104, "btn_lbx.png", "Hexagon not available yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        tw::testing::TempFolder folder;
        const std::string tag = "#" + std::to_string(c.tag);
        const std::vector<std::string> answers =
            runScript(folder, "wait 1\nfind " + tag + "\ntap " + tag + "\nframes 2\nlog\nsounds\nfind " + tag +
                                  "\nsetting user_data_game_count\nquit\n");
        ASSERT_EQ(answers.size(), 9u);
        EXPECT_TRUE(contains(answers[1], "\"kind\":\"Button\"")) << answers[1];
        EXPECT_TRUE(contains(answers[1], std::string("\"image\":\"") + c.image + "\"")) << answers[1];
        EXPECT_TRUE(contains(answers[2], "{\"ok\":true")) << answers[2];
        EXPECT_TRUE(contains(answers[5], "{\"operation\":\"playEffect\",\"file\":\"sd/music/click.mp3\"}"))
            << answers[5];
        // Either the game started and the hub is gone, or the game is missing and the hub stays.
        const bool missing = contains(answers[4], c.missingLog);
        const bool hubStays = contains(answers[6], "{\"ok\":true");
        EXPECT_EQ(missing, hubStays) << answers[4] << "\n" << answers[6];
        EXPECT_TRUE(contains(answers[7], "\"value\":1}")) << answers[7];
    }
}

} // namespace
