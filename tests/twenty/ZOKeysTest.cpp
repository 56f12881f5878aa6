// The Twenty game by keys alone: the recorded game from the hub to a game over and home again,
// played with the keys that stand for its taps, answers exactly as the taps do (same stored
// board and score, same sounds, same screens); keys that mean nothing on a screen change nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/desktop/ScriptRun.h"

namespace {

const std::string kScript = std::string(TW_SOURCE_DIR) + "/tests/twenty/play_to_the_end.script";
// The phone board's lower-left corner and its cells (docs/twenty.md).
constexpr float kBoardX = 21.0f;
constexpr float kBoardY = 236.0f;
constexpr float kCellWidth = 142.2f;
constexpr float kCellHeight = 144.8f;
constexpr int kFinalScore = 1108;

struct Cell {
    int row;
    int column;
};

Cell cellAt(float x, float y)
{
    return {4 - static_cast<int>(std::floor((y - kBoardY) / kCellHeight)),
            static_cast<int>(std::floor((x - kBoardX) / kCellWidth))};
}

// The two versions of one script: by taps, and by keys. An arrow key in the keys version is a
// two-frame wait in the taps version, so both run the same frames.
struct Versions {
    std::vector<std::string> taps;
    std::vector<std::string> keys;
    std::vector<bool> compared;  // per line: the answers must be equal

    void same(const std::string& line)
    {
        taps.push_back(line);
        keys.push_back(line);
        compared.push_back(true);
    }
    void action(const std::string& tap, const std::vector<std::string>& keyLines)
    {
        for (std::size_t i = 0; i + 1 < keyLines.size(); ++i) {
            taps.push_back("frames 2");
            keys.push_back(keyLines[i]);
            compared.push_back(false);
        }
        taps.push_back(tap);
        keys.push_back(keyLines.back());
        compared.push_back(false);
        same("sounds");
    }
};

class Cursor {
public:
    // The arrows from the cursor to the cell, then the key that merges there.
    std::vector<std::string> to(const Cell& cell)
    {
        std::vector<std::string> keys;
        for (; row_ < cell.row; ++row_) keys.push_back("key Down");
        for (; row_ > cell.row; --row_) keys.push_back("key Up");
        for (; column_ < cell.column; ++column_) keys.push_back("key Right");
        for (; column_ > cell.column; --column_) keys.push_back("key Left");
        keys.push_back(keys.size() % 2 == 0 ? "key Return" : "key Space");
        return keys;
    }
    void reset() { row_ = column_ = 2; }

private:
    int row_ = 2;
    int column_ = 2;
};

Versions fromRecordedScript()
{
    Versions versions;
    Cursor cursor;
    std::ifstream script(kScript);
    for (std::string line; std::getline(script, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        if (std::sscanf(line.c_str(), "touch %f %f", &x, &y) == 2) {
            versions.action(line, cursor.to(cellAt(x, y)));
        } else if (line == "tap #103") {
            versions.action(line, {"key 3"});
        } else if (line == "tap btn_pause" || line == "tap btn_continue") {
            versions.action(line, {"key Escape"});
        } else if (line == "tap btn_next") {
            // The result screen's ring starts on Next; the new game's cursor starts in the middle.
            versions.action(line, {"key Return"});
            cursor.reset();
        } else if (line == "tap ZOPauseLayer/btn_home") {
            // Home stands above Resume, as on the pause cards of Block and Hex.
            versions.action(line, {"key Up", "key Return"});
        } else {
            versions.same(line);
        }
    }
    return versions;
}

TEST(ZOKeys, TheRecordedGamePlayedByKeysAnswersAsByTaps)
{
    const Versions versions = fromRecordedScript();
    ASSERT_GT(versions.taps.size(), 60u);
    const std::vector<std::string> byTaps = scriptrun::run("twenty-taps", versions.taps);
    const std::vector<std::string> byKeys = scriptrun::run("twenty-keys", versions.keys);
    ASSERT_EQ(byTaps.size(), versions.taps.size());
    ASSERT_EQ(byKeys.size(), versions.keys.size());
    for (std::size_t i = 0; i < byKeys.size(); ++i) {
        EXPECT_TRUE(scriptrun::contains(byKeys[i], "{\"ok\":true")) << versions.keys[i] << ": " << byKeys[i];
        if (versions.compared[i]) {
            EXPECT_EQ(byKeys[i], byTaps[i]) << "line " << i + 1 << ": " << versions.keys[i];
        }
    }
    // The keys really played: merges scored, the game ended, and home came back.
    const std::string best = "\"key\":\"user_data_best_scoreZO\",\"present\":true,\"type\":\"int\",\"value\":" +
                             std::to_string(kFinalScore);
    bool sawBest = false;
    for (const std::string& answer : byKeys) {
        sawBest = sawBest || scriptrun::contains(answer, best);
    }
    EXPECT_TRUE(sawBest);
    EXPECT_TRUE(scriptrun::contains(byKeys.back(), "{\"ok\":true")) << byKeys.back();
    EXPECT_TRUE(scriptrun::contains(byKeys[byKeys.size() - 2], "btn_20.png")) << byKeys[byKeys.size() - 2];
}

TEST(ZOKeys, KeysThatMeanNothingOnAScreenChangeNothing)
{
    // Keys pressed after reaching a screen; the same frames with no key must answer the same.
    struct Case {
        const char* screen;
        std::vector<std::string> reach;
        std::vector<std::string> keys;
    } cases[] = {
        {"playing", {"key 3", "frames 2"}, {"key 1", "key 4", "key Tab", "key Delete", "key N", "key Ctrl+Z"}},
        {"paused", {"key 3", "frames 2", "key Escape", "wait 0.5"}, {"key 2", "key Backspace", "key H"}},
        {"paused, then continued: arrows on the pause menu moved no board cursor",
         {"key 3", "frames 2", "key Escape", "wait 0.5", "key Left", "key Up", "key Escape", "wait 0.5"},
         {"key Tab", "key 9"}},
    };
    const std::vector<std::string> looks = {"sounds", "setting user_data_save_dataZO", "setting user_data_scoreZO",
                                            "dump"};
    for (const Case& c : cases) {
        std::vector<std::string> withKeys = {"wait 1"};
        withKeys.insert(withKeys.end(), c.reach.begin(), c.reach.end());
        std::vector<std::string> without = withKeys;
        withKeys.emplace_back("sounds");
        without.emplace_back("sounds");
        for (const std::string& key : c.keys) {
            withKeys.push_back(key);
            without.emplace_back("frames 2");
        }
        withKeys.insert(withKeys.end(), looks.begin(), looks.end());
        without.insert(without.end(), looks.begin(), looks.end());
        const auto a = scriptrun::run("twenty-nothing", withKeys);
        const auto b = scriptrun::run("twenty-nothing", without);
        ASSERT_EQ(a.size(), withKeys.size()) << c.screen;
        ASSERT_EQ(b.size(), without.size()) << c.screen;
        for (std::size_t i = a.size() - looks.size(); i < a.size(); ++i) {
            EXPECT_EQ(a[i], b[i]) << c.screen << ": " << withKeys[i];
        }
        EXPECT_EQ(a[a.size() - looks.size()], "{\"ok\":true,\"sounds\":[]}") << c.screen;
    }
}

}  // namespace
