// The Hex game end to end through the desktop program's scripted driver: a bot reads the board
// from the driver's dumps and drags pieces. From the hub to a clear, home and back to the resumed
// game, to game over and again; and a piece dropped onto a long diagonal while it clears.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hex/SixUserData.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/hex/HexDriver.h"

namespace {

using hextest::Board;
using hextest::HexDriver;
using hextest::kCells;

constexpr int kSeed = 11;

// Writes a stored Hex game into a data folder before the program opens it.
void storeGame(const std::string& dataDir, const std::map<int, int>& cells, const std::array<int, 3>& tray,
               int lastScore)
{
    tw::FileUtils::getInstance()->setWritablePath(dataDir);
    tw::Settings::reset();
    {
        const tw::Settings::Batch batch;
        for (int cell = 0; cell < kCells; ++cell) {
            const auto found = cells.find(cell);
            SixUserData::setDataByIndex(cell, found == cells.end() ? -1 : found->second);
        }
        for (int slot = 0; slot < 3; ++slot) {
            SixUserData::setBottomTetris(slot, tray[static_cast<std::size_t>(slot)]);
        }
        SixUserData::setScore(lastScore);
        SixUserData::setLastScore(lastScore);
    }
    tw::Settings::reset();
}

void send(HexDriver& driver, const std::vector<std::string>& commands)
{
    for (const std::string& command : commands) {
        driver.send(command);
    }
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

// Drops what the bot picks and lets the clear and the score text run out; false when nothing fits.
bool playOne(HexDriver& driver)
{
    const auto move = hextest::botMove(driver.read());
    if (!move) {
        return false;
    }
    driver.send(hextest::dragCommand(move->piece, move->cell));
    driver.send("wait 2");
    return true;
}

// The pause layer with its interstitial card, then home, then the Hex game again.
void homeAndBack(HexDriver& driver)
{
    send(driver, {"tap pause", "wait 2.5"});
    EXPECT_EQ(driver.xOf("SixPauseLayer"), 0.0f);
    send(driver, {"tap #2002", "frames 2", "find #104", "tap #104", "frames 40"});
}

TEST(SixDriver, FromTheHubToGameOverAndAgain)
{
    tw::testing::TempFolder folder;
    HexDriver driver(folder / "data", kSeed, folder / "stderr.txt");
    ASSERT_TRUE(driver.started());
    send(driver, hextest::openHex());
    EXPECT_EQ(driver.storedInt("user_data_game_countSIX"), 1);
    ASSERT_EQ(driver.read().pieces.size(), 3u);

    // Drag pieces until a line clears.
    int score = 0;
    for (int drop = 0; drop < 60 && score < 14; ++drop) {
        ASSERT_TRUE(playOne(driver));
        score = driver.read().score;
    }
    ASSERT_GE(score, 14);
    const Board beforeHome = driver.read().board;
    EXPECT_EQ(driver.storedBoard(), beforeHome);
    EXPECT_EQ(driver.storedInt("usaer_data_scoreSIX"), score);

    // Pause, go home, come back: the game is resumed.
    homeAndBack(driver);
    EXPECT_EQ(driver.read().board, beforeHome);
    EXPECT_EQ(driver.read().score, score);
    EXPECT_EQ(driver.storedInt("user_data_game_countSIX"), 2);

    // Play to game over, then again.
    driver.send("log");
    driver.send("sounds");
    int drops = 0;
    while (driver.xOf("SixOverLayer") != 0.0f && drops < 400) {
        ASSERT_TRUE(playOne(driver)) << "nothing fits but the result is not shown";
        ++drops;
    }
    ASSERT_EQ(driver.xOf("SixOverLayer"), 0.0f);
    EXPECT_TRUE(contains(driver.send("log")["lines"], "无处安放"));
    EXPECT_TRUE(contains(driver.send("sounds")["sounds"], "6/sound/over1.mp3"));
    const int final = driver.storedInt("usaer_data_scoreSIX");
    EXPECT_GT(final, score);
    EXPECT_EQ(driver.storedInt("user_data_best_scoreSIX"), final);
    EXPECT_EQ(driver.storedBoard(), hextest::emptyBoard());
    // The result's interstitial card takes touches for two seconds.
    send(driver, {"wait 2.5", "tap #3001", "frames 2"});
    EXPECT_EQ(driver.text("score"), "0");
    EXPECT_EQ(driver.text("best"), std::to_string(final));
    EXPECT_EQ(driver.read().board, hextest::emptyBoard());
    EXPECT_EQ(driver.storedBoard(), hextest::emptyBoard());
    EXPECT_NE(driver.xOf("SixOverLayer"), 0.0f);
}

// The long diagonal 0 ... 60 full but for cell 30 and a tray of single cells: a single on 30 clears
// the diagonal (+34); a single on cell 0 half a second later stays on the board, in the store and
// after going home and back.
TEST(SixDriver, ASingleDroppedOntoALongDiagonalWhileItClears)
{
    tw::testing::TempFolder folder;
    std::map<int, int> diagonal;
    for (const auto& line : hextest::allLines()) {
        if (line.front() == 0 && line.back() == 60) {
            for (int cell : line) {
                diagonal[cell] = 7;
            }
        }
    }
    ASSERT_EQ(diagonal.size(), 9u);
    diagonal.erase(30);
    storeGame(folder / "data", diagonal, {0, 0, 0}, 5);
    HexDriver driver(folder / "data", kSeed, folder / "stderr.txt");
    ASSERT_TRUE(driver.started());
    send(driver, hextest::openHex());
    const hextest::SeenGame start = driver.read();
    ASSERT_EQ(start.score, 5);
    ASSERT_EQ(start.pieces.size(), 3u);
    driver.send(hextest::dragCommand(start.pieces[0], 30));
    EXPECT_EQ(driver.read().score, 39);
    EXPECT_EQ(driver.read().board, hextest::emptyBoard());
    driver.send("frames 30");
    driver.send(hextest::dragCommand(start.pieces[1], 0));
    Board expected = hextest::emptyBoard();
    expected[0] = 0;
    EXPECT_EQ(driver.read().board, expected);
    driver.send("wait 2");
    EXPECT_EQ(driver.read().board, expected);
    EXPECT_EQ(driver.read().score, 40);
    EXPECT_EQ(driver.storedBoard(), expected);
    homeAndBack(driver);
    const hextest::SeenGame resumed = driver.read();
    EXPECT_EQ(resumed.board, expected);
    EXPECT_EQ(resumed.score, 40);
    EXPECT_EQ(resumed.tray, (std::array<int, 3>{-1, -1, 0}));
}

} // namespace
