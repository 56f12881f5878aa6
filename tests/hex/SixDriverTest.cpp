// The Hex game end to end through the desktop program's scripted driver: a bot reads the board
// from the driver's dumps and drags pieces; the test opens the game from the hub, clears a line,
// pauses, goes home, comes back to the resumed game, plays to game over and starts again.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexModel.h"

namespace {

using hextest::Board;
using hextest::kCells;

// The program running a script read from a pipe, one command and one answer at a time.
class DriverSession {
public:
    explicit DriverSession(const std::string& dataDir)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            std::freopen("/dev/null", "w", stderr);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string program = std::string(TW_BIN_DIR) + "/tarnwick-puzzles";
            execl(program.c_str(), program.c_str(), "--headless", "--no-ads", "--seed", "11", "--data-dir",
                  dataDir.c_str(), "--resources", TW_RES_DIR, "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        commands_ = fdopen(toChild[1], "w");
        answers_ = fdopen(fromChild[0], "r");
    }

    ~DriverSession()
    {
        if (commands_) {
            std::fputs("quit\n", commands_);
            std::fclose(commands_);
        }
        if (answers_) {
            std::fclose(answers_);
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }

    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // The answer to one command; a failed command fails the test.
    rapidjson::Document send(const std::string& command, bool mustSucceed = true)
    {
        rapidjson::Document answer;
        std::fputs((command + "\n").c_str(), commands_);
        std::fflush(commands_);
        char* line = nullptr;
        std::size_t capacity = 0;
        if (getline(&line, &capacity, answers_) > 0) {
            answer.Parse(line);
        }
        std::free(line);
        const bool ok = answer.IsObject() && answer.HasMember("ok") && answer["ok"].GetBool();
        EXPECT_TRUE(ok || !mustSucceed) << command;
        return answer;
    }

    bool running() const { return commands_ && answers_; }

private:
    pid_t pid_ = -1;
    FILE* commands_ = nullptr;
    FILE* answers_ = nullptr;
};

struct TrayPiece {
    int tag;
    ShapeType type;
    tw::Vec2 position;
};

struct Seen {
    Board board = hextest::emptyBoard();
    std::vector<TrayPiece> tray;
};

// The piece type whose cells lie at these offsets from the first (at the piece's scale).
std::optional<ShapeType> typeFromCells(const std::vector<tw::Vec2>& offsets)
{
    for (int type = 0; type < kShapeTypeCount; ++type) {
        const auto& steps = SixMyShape::stepsOf(static_cast<ShapeType>(type));
        if (steps.size() + 1 != offsets.size()) {
            continue;
        }
        tw::Vec2 at;
        bool same = true;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            at += heyDirectorOffset(steps[i]);
            same = same && at.fuzzyEquals(offsets[i + 1], 1.0f);
        }
        if (same) {
            return static_cast<ShapeType>(type);
        }
    }
    return std::nullopt;
}

Seen readBoard(DriverSession& driver)
{
    Seen seen;
    const rapidjson::Document answer = driver.send("dump SixTetrisLayer");
    for (const auto& child : answer["node"]["children"].GetArray()) {
        const std::string name = child["name"].GetString();
        if (name.rfind("cell", 0) == 0) {
            seen.board[static_cast<std::size_t>(std::stoi(name.substr(4)))] = child["tag"].GetInt();
        } else if (name.rfind("shape", 0) == 0) {
            const float scale = child["scaleX"].GetFloat();
            const tw::Vec2 first{child["x"].GetFloat(), child["y"].GetFloat()};
            std::vector<tw::Vec2> offsets;
            for (const auto& cell : child["children"].GetArray()) {
                offsets.push_back((tw::Vec2{cell["x"].GetFloat(), cell["y"].GetFloat()} - first) / scale);
            }
            const auto type = typeFromCells(offsets);
            EXPECT_TRUE(type.has_value()) << name;
            if (type) {
                seen.tray.push_back({child["tag"].GetInt(), *type, first});
            }
        }
    }
    return seen;
}

Board readStoredBoard(DriverSession& driver)
{
    Board stored;
    for (int cell = 0; cell < kCells; ++cell) {
        stored[static_cast<std::size_t>(cell)] =
            driver.send("setting user_SIXdata_game_" + std::to_string(cell))["value"].GetInt();
    }
    return stored;
}

std::string text(DriverSession& driver, const std::string& path)
{
    return driver.send("find " + path)["node"]["text"].GetString();
}

float xOf(DriverSession& driver, const std::string& path) { return driver.send("find " + path)["node"]["x"].GetFloat(); }

// Drops the first tray piece that fits at its first fitting cell, the one completing most lines
// preferred; false when nothing fits.
bool playOne(DriverSession& driver)
{
    const Seen seen = readBoard(driver);
    std::optional<std::pair<TrayPiece, int>> best;
    int bestLines = -1;
    for (const TrayPiece& piece : seen.tray) {
        for (int cell = 0; cell < kCells; ++cell) {
            if (!hextest::fits(seen.board, piece.type, cell)) {
                continue;
            }
            Board trial = seen.board;
            const auto covered = hextest::footprint(piece.type, cell);
            for (int c : *covered) {
                trial[static_cast<std::size_t>(c)] = piece.type;
            }
            const int lines = hextest::countFullLines(trial);
            if (lines > bestLines) {
                best = {piece, cell};
                bestLines = lines;
            }
        }
    }
    if (!best) {
        return false;
    }
    const tw::Vec2 from = best->first.position;
    const tw::Vec2 to = SixBoardGeometry::cellCentre(best->second, hextest::kPhone) - tw::Vec2{0.0f, 150.0f};
    driver.send("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
                std::to_string(to.y) + " 8");
    driver.send("wait 2");
    return true;
}

bool contains(const rapidjson::Value& list, const std::string& part)
{
    for (const auto& item : list.GetArray()) {
        const std::string line = item.IsString() ? item.GetString() : item["file"].GetString();
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(SixDriver, FromTheHubToGameOverAndAgain)
{
    tw::testing::TempFolder folder;
    DriverSession driver(folder.path() + "data");
    ASSERT_TRUE(driver.running());
    driver.send("wait 1");
    driver.send("tap #104");
    driver.send("frames 40");
    EXPECT_EQ(driver.send("setting user_data_game_countSIX")["value"].GetInt(), 1);
    EXPECT_TRUE(driver.send("setting user_data_game_ingameSIX")["value"].GetBool());
    ASSERT_EQ(readBoard(driver).tray.size(), 3u);

    // Drag pieces until a line clears.
    int score = 0;
    for (int drop = 0; drop < 60; ++drop) {
        ASSERT_TRUE(playOne(driver));
        const int now = std::stoi(text(driver, "score"));
        const bool cleared = now - score >= 14;
        score = now;
        if (cleared) {
            break;
        }
    }
    ASSERT_GE(score, 14);
    const Board beforeHome = readBoard(driver).board;
    EXPECT_EQ(readStoredBoard(driver), beforeHome);
    EXPECT_EQ(driver.send("setting usaer_data_scoreSIX")["value"].GetInt(), score);

    // Pause, go home, come back: the game is resumed.
    driver.send("tap pause");
    EXPECT_EQ(xOf(driver, "SixPauseLayer"), 0.0f);
    driver.send("tap #2002");
    driver.send("frames 2");
    driver.send("find #104");
    driver.send("tap #104");
    driver.send("frames 40");
    EXPECT_EQ(readBoard(driver).board, beforeHome);
    EXPECT_EQ(text(driver, "score"), std::to_string(score));
    EXPECT_EQ(driver.send("setting user_data_game_countSIX")["value"].GetInt(), 2);

    // Play to game over, then again.
    driver.send("log");
    driver.send("sounds");
    int drops = 0;
    while (xOf(driver, "SixOverLayer") != 0.0f && drops < 400) {
        ASSERT_TRUE(playOne(driver)) << "nothing fits but the result is not shown";
        ++drops;
    }
    ASSERT_EQ(xOf(driver, "SixOverLayer"), 0.0f);
    EXPECT_TRUE(contains(driver.send("log")["lines"], "无处安放"));
    EXPECT_TRUE(contains(driver.send("sounds")["sounds"], "6/sound/over1.mp3"));
    const int final = driver.send("setting usaer_data_scoreSIX")["value"].GetInt();
    EXPECT_GT(final, score);
    EXPECT_EQ(driver.send("setting user_data_best_scoreSIX")["value"].GetInt(), final);
    driver.send("tap #3001");
    driver.send("frames 2");
    EXPECT_EQ(text(driver, "score"), "0");
    EXPECT_EQ(text(driver, "best"), std::to_string(final));
    EXPECT_EQ(readBoard(driver).board, hextest::emptyBoard());
    EXPECT_EQ(readStoredBoard(driver), hextest::emptyBoard());
    EXPECT_NE(xOf(driver, "SixOverLayer"), 0.0f);
}

} // namespace
