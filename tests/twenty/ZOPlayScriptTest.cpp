// The real program plays the Twenty game from the hub to a game over by the recorded script
// (play_to_the_end.script, written by make_play_script.py with seed 7) and back to the hub.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(TW_BIN_DIR) + "/tarnwick-puzzles";
const std::string kScript = std::string(TW_SOURCE_DIR) + "/tests/twenty/play_to_the_end.script";

// The figures of the recorded game (make_play_script.py prints them).
constexpr const char* kFirstBoard = "01020202010302020203010203010201020101010301020101";
constexpr int kFirstScore = 16;
constexpr int kFinalScore = 1108;

struct Step {
    std::string command;
    rapidjson::Document answer;
};

class ZOPlayScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tw-twenty-script-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Each command of the script with its answer, in order.
    std::vector<Step> play()
    {
        std::vector<Step> steps;
        std::ifstream script(kScript);
        for (std::string line; std::getline(script, line);) {
            if (!line.empty() && line.front() != '#') {
                steps.push_back(Step{line, {}});
            }
        }
        const std::string command = kProgram + " --headless --no-ads --seed 7 --data-dir " + (folder / "data").string() +
                                    " --script " + kScript + " 2>" + (folder / "stderr.txt").string();
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            ADD_FAILURE() << "cannot run " << kProgram;
            return {};
        }
        std::size_t next = 0;
        std::string answer;
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            if (c != '\n') {
                answer += static_cast<char>(c);
                continue;
            }
            if (next < steps.size()) {
                steps[next++].answer.Parse(answer.c_str());
            }
            answer.clear();
        }
        EXPECT_EQ(pclose(out), 0);
        EXPECT_EQ(next, steps.size()) << "every command is answered";
        return steps;
    }

    // The answer to the n-th (from 0) command equal to `command`.
    static const rapidjson::Document& answerTo(const std::vector<Step>& steps, const std::string& command,
                                               int n = 0)
    {
        static const rapidjson::Document none;
        for (const Step& step : steps) {
            if (step.command == command && n-- == 0) {
                return step.answer;
            }
        }
        ADD_FAILURE() << "the script has no " << command;
        return none;
    }

    static const rapidjson::Value& node(const rapidjson::Document& answer)
    {
        static const rapidjson::Value none;
        return answer.IsObject() && answer.HasMember("node") ? answer["node"] : none;
    }

    fs::path folder;
};

TEST_F(ZOPlayScriptTest, TheGamePlaysFromTheHubToItsEndAndBack)
{
    const std::vector<Step> steps = play();
    ASSERT_FALSE(steps.empty());
    for (const Step& step : steps) {
        ASSERT_TRUE(step.answer.IsObject()) << step.command;
        EXPECT_TRUE(step.answer["ok"].GetBool()) << step.command;
    }
    // The known board of seed 7, and the first merge on it.
    EXPECT_STREQ(answerTo(steps, "setting user_data_save_dataZO")["value"].GetString(), kFirstBoard);
    EXPECT_EQ(node(answerTo(steps, "find ZOTopLayer/score"))["text"].GetString(), std::to_string(kFirstScore));
    EXPECT_EQ(answerTo(steps, "setting user_data_scoreZO")["value"].GetInt(), kFirstScore);

    // Pause shows its screen and hides the pause button; continue takes both back.
    const rapidjson::Value& paused = node(answerTo(steps, "find ZOPauseLayer"));
    EXPECT_EQ(paused["x"].GetDouble(), 375.0);
    EXPECT_EQ(paused["y"].GetDouble(), 667.0);
    EXPECT_FALSE(node(answerTo(steps, "find btn_pause"))["visible"].GetBool());
    EXPECT_EQ(node(answerTo(steps, "find ZOPauseLayer", 1))["x"].GetDouble(), 2 * 1334.0);
    EXPECT_TRUE(node(answerTo(steps, "find btn_pause", 1))["visible"].GetBool());

    // The last tap ended the game: the result screen with the final score, which is the best.
    const rapidjson::Value& result = node(answerTo(steps, "find ZOOverLayer"));
    EXPECT_EQ(result["x"].GetDouble(), 375.0);
    EXPECT_EQ(node(answerTo(steps, "find ZOOverLayer/score"))["text"].GetString(), std::to_string(kFinalScore));
    EXPECT_EQ(answerTo(steps, "setting user_data_best_scoreZO")["value"].GetInt(), kFinalScore);
    EXPECT_EQ(answerTo(steps, "setting user_data_scoreZO", 1)["value"].GetInt(), 0);

    // Next: a new board with score 0 and the result screen gone.
    EXPECT_EQ(node(answerTo(steps, "find ZOOverLayer", 1))["x"].GetDouble(), 2 * 1334.0);
    EXPECT_STREQ(node(answerTo(steps, "find ZOTopLayer/score", 1))["text"].GetString(), "0");
    const std::string finished = answerTo(steps, "setting user_data_save_dataZO", 1)["value"].GetString();
    const std::string fresh = answerTo(steps, "setting user_data_save_dataZO", 2)["value"].GetString();
    EXPECT_NE(fresh, finished);
    ASSERT_EQ(fresh.size(), 50u);
    for (std::size_t i = 0; i < fresh.size(); i += 2) {
        EXPECT_EQ(fresh[i], '0');
        EXPECT_TRUE(fresh[i + 1] >= '1' && fresh[i + 1] <= '3') << fresh;
    }

    // Home: the hub with its Twenty button.
    EXPECT_EQ(node(answerTo(steps, "find #103"))["image"], "btn_20.png");
}

} // namespace
