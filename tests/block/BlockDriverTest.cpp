// The Block game through the desktop program and its scripted driver, from the hub and back: a
// fresh game with one drop, then a stored game resumed, paused, finished by clearing a line, played
// again with a video reward, left for the hub and opened again on the rewarded tray.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/block/BlockFixture.h"

namespace {

using blocktest::Board;

// Drives the built program as a child process and judges it by its text answers and by what it
// leaves in its store. A test first lays out a game through loUserData if it needs one, since the
// program reads the store when it starts. It then hands runScript a list of commands and gets back
// one answer per command, so an answer's index is the zero-based position of its command. Adding
// or removing a command shifts the later indexes and the expected size. The size is asserted
// before the answers are indexed, because indexing past the end would be undefined.
class BlockDriverTest : public blocktest::BlockTest {
protected:
    // Runs the script with the Block search paths' tree and the given seed; one answer per line.
    std::vector<std::string> runScript(const std::string& script, int seed)
    {
        tw::Settings::reset(); // the program opens the store itself
        const std::string scriptFile = scripts.write("script.txt", script);
        // The fixed seed makes the deals repeatable. popen reads standard output alone, so
        // anything the program writes to standard error is dropped and cannot be mistaken for an
        // answer.
        const std::string command = std::string(TW_BIN_DIR) + "/tarnwick-puzzles --headless --no-ads --seed " +
                                    std::to_string(seed) + " --data-dir " + data.path() + " --resources " +
                                    TW_RES_DIR + " --script " + scriptFile + " 2>/dev/null";
        std::vector<std::string> answers;
        FILE* out = popen(command.c_str(), "r");
        if (!out) {
            // The empty list fails the caller's size assertion, which ends the test there.
            return answers;
        }
        // fgets takes at most 65535 characters at a time. A longer answer would come back as two
        // entries and shift the index of the ones after it, so the buffer is generous for the long
        // recordings of sounds, calls and log.
        std::array<char, 1 << 16> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), out)) {
            std::string line(buffer.data());
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            answers.push_back(line);
        }
        // pclose waits for the program to end and yields its exit status. A failure is recorded
        // while the answers are still returned; an ASSERT could not be used here because the
        // function returns a value.
        EXPECT_EQ(pclose(out), 0) << command;
        return answers;
    }

    // `setting` lines for the 64 stored cells, column by column.
    static std::string boardSettings()
    {
        std::string lines;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                // The column is the outer loop, so the answer for cell (i, j) lies 8 * i + j after
                // the first one: cell (3, 2) is the 27th answer, at offset 26. boardFrom relies on
                // this order.
                lines += "setting " + loUserData::cellKey(i, j) + "\n";
            }
        }
        return lines;
    }

    // The board the 64 answers of boardSettings() starting at `first` describe.
    static Board boardFrom(const std::vector<std::string>& answers, std::size_t first)
    {
        Board rows = blocktest::emptyBoard();
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                // j counts rows from the bottom while a Board starts with the top row, hence 7 -
                // j: cell (0, 0) ends up in rows[7][0]. An answer without a value reads as -1,
                // which cellChar turns into '/', so it shows up as a wrong cell and not as an
                // empty one.
                rows[static_cast<std::size_t>(7 - j)][static_cast<std::size_t>(i)] =
                    blocktest::cellChar(intValue(answers.at(first + static_cast<std::size_t>(8 * i + j))));
            }
        }
        return rows;
    }

    // The stored integer; an absent key reads as 0, as the game reads it.
    static int intValue(const std::string& answer)
    {
        const std::size_t at = answer.find("\"value\":");
        if (at == std::string::npos) {
            // Keeps an answer that has no value, such as an error, apart from a stored 0.
            return -1;
        }
        // The searched text is 8 characters long, so the value starts at at + 8. std::stoi stops
        // at the first character after the digits and throws on text that is no number, so boolean
        // settings are checked with has instead.
        return answer.compare(at + 8, 4, "null") == 0 ? 0 : std::stoi(answer.substr(at + 8));
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // A folder apart from data, which the program gets as its data folder, so the script does not
    // lie among the stored files.
    tw::testing::TempFolder scripts;
};

TEST_F(BlockDriverTest, AFreshGameFromTheHubTakesADropAndStoresIt)
{
    // The middle piece is picked wherever its slot shifts it; every kind fits on cell (3, 3).
    const std::vector<std::string> answers = runScript("wait 1\n"
                                                       "tap #102\n"
                                                       "frames 40\n"
                                                       "find tray2\n"
                                                       "drag 375 215 329.5 521.8 10\n"
                                                       "frames 1\n"
                                                       "find tray2\n"
                                                       "setting usaer_data_scorelo\n"
                                                       "setting usaer_data_last_scorelo\n"
                                                       "setting user_lodata_bottom_1\n"
                                                       "setting user_data_game_countlo\n"
                                                       "setting user_data_game_ingamelo\n"
                                                       "sounds\n" +
                                                           boardSettings() + "quit\n",
                                                       7);
    ASSERT_EQ(answers.size(), 13u + 64u + 1u);
    EXPECT_TRUE(has(answers[3], "\"kind\":\"Tetris\"")) << answers[3];
    // Two pieces are still in the tray, so no new deal has refilled the middle slot and its node
    // is gone.
    EXPECT_TRUE(has(answers[6], "\"ok\":false")) << answers[6];
    const int score = intValue(answers[7]);
    EXPECT_GE(score, 1);
    // A drop earns one point per cell, and a lone piece on an empty board completes no line to add
    // more. The exact number depends on the piece dealt; the cell count at the end pins it down.
    EXPECT_LE(score, 9);
    EXPECT_EQ(intValue(answers[8]), score);
    // Slots are numbered from 0 in the store and from 1 in the node names, so this is the slot of
    // tray2; 0 means empty.
    EXPECT_EQ(intValue(answers[9]), 0);
    EXPECT_EQ(intValue(answers[10]), 1);
    EXPECT_TRUE(has(answers[11], "\"value\":true")) << answers[11];
    EXPECT_TRUE(has(answers[12], "10/sound/luowei.mp3")) << answers[12];
    int cells = 0;
    for (const std::string& row : boardFrom(answers, 13)) {
        cells += static_cast<int>(std::count_if(row.begin(), row.end(), [](char c) { return c != '.'; }));
    }
    EXPECT_EQ(cells, score);
}

TEST_F(BlockDriverTest, AStoredGameIsResumedPausedFinishedAndPlayedAgain)
{
    // Row 0 lacks one cell; once it is cleared neither the 3 x 3 nor the bar of four fits.
    blocktest::storeBoard({".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1",
                           "1111111."});
    blocktest::storeTray(3, 4, 6);
    // A resumed game goes on from the last score. It starts below the best score of 45 so that the
    // final drop has to raise both.
    loUserData::setLastScore(40);
    loUserData::setBestScore(45);
    // The same drag is sent twice, first under the pause layer and then after resuming, so the
    // first failing to land is due to the layer and not to the coordinates. Its end is the finger
    // position for cell (7, 0): 56.5 + 7 * 91 = 693.5 and 400 - 150 = 250. The trailing numbers
    // mark answer indexes.
    const std::vector<std::string> answers = runScript(
        "wait 1\n"
        "tap #102\n"
        "frames 40\n"
        "find topBar/score\n"          // 3
        "tap pauseButton\n"
        "find pause\n"                 // 5
        "drag 175 220 693.5 250 10\n"  // taken by the dimming
        "setting user_lodata_game_7_0\n"
        "tap pause/resume\n"
        "frames 2\n"
        "find pause\n"                 // 10
        "log\n"
        "drag 175 220 693.5 250 10\n"  // the single onto (7, 0): row 0 is full
        "setting user_lodata_game_0_0\n"
        "sounds\n"                     // 14
        "wait 1\n"
        "log\n"                        // 16
        "wait 3.2\n"
        "find over\n"                  // 18
        "find over/panel/score\n"
        "find over/panel/best\n"       // 20
        "setting user_lodata_game_1_1\n"
        "setting usaer_data_last_scorelo\n"
        "tap over/panel/again\n"
        "frames 2\n"
        "find over\n"                  // 25
        "find topBar/score\n"
        "setting usaer_data_scorelo\n"
        "video ready\n"
        "tap videoButton\n"            // 29
        "frames 40\n"
        "calls\n"                      // 31
        "setting user_lodata_bottom_0\n"
        "setting user_lodata_bottom_1\n"
        "setting user_lodata_bottom_2\n"
        "tap pauseButton\n"
        "tap pause/home\n"
        "frames 2\n"
        "find #102\n"                  // 38
        "tap #102\n"                   // back before a piece of the reward was placed
        "frames 40\n"
        "setting user_lodata_bottom_0\n" // 41
        "setting user_lodata_bottom_1\n"
        "setting user_lodata_bottom_2\n"
        "find tray2\n"                 // 44
        "quit\n",
        11);
    ASSERT_EQ(answers.size(), 46u);
    EXPECT_TRUE(has(answers[3], "\"text\":\"40\"")) << answers[3];
    // The layer stays in the tree whether open or not, so its position tells the state: x is 0
    // when it covers the screen and -1334 when it is moved aside. The over layer is checked the
    // same way.
    EXPECT_TRUE(has(answers[5], "\"x\":0.0")) << answers[5];
    EXPECT_EQ(intValue(answers[7]), 0);
    EXPECT_TRUE(has(answers[10], "\"x\":-1334.0")) << answers[10];
    // Stored at once without the row that is clearing.
    EXPECT_EQ(intValue(answers[13]), 0);
    EXPECT_TRUE(has(answers[14], "10/sound/luowei.mp3")) << answers[14];
    EXPECT_TRUE(has(answers[14], "10/sound/ele.mp3")) << answers[14];
    EXPECT_TRUE(has(answers[16], "无处安放2")) << answers[16];
    EXPECT_TRUE(has(answers[18], "\"x\":0.0")) << answers[18];
    // The resumed 40, plus 1 for the single's cell and 10 for the cleared row, gives 51, which
    // also passes the old best of 45.
    EXPECT_TRUE(has(answers[19], "\"text\":\"51\"")) << answers[19];
    EXPECT_TRUE(has(answers[20], "\"text\":\"51\"")) << answers[20];
    // Cell (1, 1) was filled and lies outside the cleared row, so a 0 here shows that the whole
    // finished game was taken out of the store. Together with the last score of 0 this keeps the
    // next start from resuming it.
    EXPECT_EQ(intValue(answers[21]), 0);
    EXPECT_EQ(intValue(answers[22]), 0);
    EXPECT_TRUE(has(answers[25], "\"x\":-1334.0")) << answers[25];
    EXPECT_TRUE(has(answers[26], "\"text\":\"0\"")) << answers[26];
    // This score outlasts the end of a game, unlike the last score, so the 0 comes from starting
    // again.
    EXPECT_EQ(intValue(answers[27]), 0);
    EXPECT_TRUE(has(answers[31], "playVideoAd")) << answers[31];
    // Answers 32 to 34 are the three slots from left to right; type 3 is the single.
    for (std::size_t slot = 32; slot < 35; ++slot) {
        EXPECT_EQ(intValue(answers[slot]), 3) << answers[slot];
    }
    // The button tapped at the start is there again, so the program is back in the hub.
    EXPECT_TRUE(has(answers[38], "\"kind\":\"Button\"")) << answers[38];
    // The singles the video paid for are still the tray.
    for (std::size_t slot = 41; slot < 44; ++slot) {
        EXPECT_EQ(intValue(answers[slot]), 3) << answers[slot];
    }
    // The piece is also shown in the reopened game, not just kept in the store.
    EXPECT_TRUE(has(answers[44], "\"kind\":\"Tetris\"")) << answers[44];
}

TEST_F(BlockDriverTest, AGameOfAFewDropsIsPlayedAndPausedByKeysAlone)
{
    blocktest::storeBoard({"........", "........", "........", "........", "........", "........", "........",
                           ".......2"});
    // From left to right: the single, the flat bar of three and the upright pair.
    blocktest::storeTray(3, 8, 10);
    loUserData::setLastScore(5);
    const std::vector<std::string> answers = runScript("wait 1\n"
                                                       "key 2\n" // the hub's second game
                                                       "frames 40\n"
                                                       "key 1\n"
                                                       "key Return\n"  // the single on the cursor's (3, 3)
                                                       "key 2\n"
                                                       "key Right\n"
                                                       "key Return\n"  // the bar of three on (4, 3): no room
                                                       "key 2\n"
                                                       "key Up\n"
                                                       "key Space\n"   // on (4, 4)
                                                       "key 3\n"
                                                       "key Left\n"
                                                       "key Left\n"
                                                       "key Left\n"
                                                       "key Left\n"
                                                       "key Keypad Enter\n" // the pair on (0, 4)
                                                       "sounds\n"      // 17
                                                       "key Escape\n"
                                                       "find pause\n"  // 19
                                                       "key 1\n"
                                                       "key Escape\n"
                                                       "find pause\n"  // 22
                                                       "setting usaer_data_scorelo\n"
                                                       "find topBar/score\n" // 24
                                                       "sounds\n" +
                                                           boardSettings() + "quit\n",
                                                       3);
    ASSERT_EQ(answers.size(), 26u + 64u + 1u);
    for (std::size_t k = 0; k < 17; ++k) {
        // The search from position 0 tests whether the answer starts with this text. The refused
        // drop is answered with ok as well, so it takes the sounds, score and board below to show
        // that it did not land.
        EXPECT_EQ(answers[k].rfind("{\"ok\":true", 0), 0u) << k << ": " << answers[k];
    }
    const auto count = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    };
    // Four drops were tried and three landed. The operation is part of the searched text, so
    // another kind of call naming the same file would not be counted.
    EXPECT_EQ(count(answers[17], R"("playEffect","file":"10/sound/luowei.mp3")"), 3u) << answers[17];
    EXPECT_TRUE(has(answers[19], "\"x\":0.0")) << answers[19];
    EXPECT_TRUE(has(answers[22], "\"x\":-1334.0")) << answers[22];
    EXPECT_EQ(intValue(answers[23]), 5 + 1 + 3 + 2);
    EXPECT_TRUE(has(answers[24], "\"text\":\"11\"")) << answers[24];
    // The pause and resume presses sounded; the digit on the pause layer did nothing.
    EXPECT_EQ(count(answers[25], "10/sound/btn.mp3"), 2u) << answers[25];
    // The earlier sounds command already took the three drop effects, so this answer covers what
    // was played after it.
    EXPECT_EQ(count(answers[25], "luowei"), 0u) << answers[25];
    // The bar is centred on the cursor: on (4, 3) it would have covered the single on (3, 3),
    // while on (4, 4) it fills columns 3 to 5. The pair takes (0, 4) and the cell above it.
    EXPECT_EQ(boardFrom(answers, 26), (Board{"........", "........", "A.......", "A..888..", "...3....", "........",
                                             "........", ".......2"}));
}

} // namespace
