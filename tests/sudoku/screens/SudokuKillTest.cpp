// A Sudoku level killed in the middle of play. The program plays through the driver, one command
// at a time; after the player's changes (entries, notes, a deletion, an undo, a hint on a level
// that had no entry yet) it is killed with SIGKILL, with no background step and no leaving. The
// next start on the same folder must bring back exactly the board the player left and the time the
// last change was made at. A level killed between storing its last entry and storing the solve
// must come back solved, once.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Value.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/sudoku/screens/LevelCells.h"

namespace {

using reliability::DriverSession;

constexpr int kSeed = 11;
// The 9 x 9 grid's cell (0, 0) centre on the phone frame, and the cell pitch.
constexpr float kFirstX = 375.0f - 358.0f + 42.0f;
constexpr float kFirstY = 350.0f + 42.0f;
constexpr float kPitch = 79.0f;

using levelcells::Cell;

// The empty cells of level 1 of the standard set with their solutions.
std::vector<Cell> emptyCells() { return levelcells::emptyCells(GAME_9G, 1, 1); }

// A number, or the notes of a notes cell.
using Content = std::variant<int, std::vector<int>>;
using Board = std::map<int, Content>;

class Player {
public:
    explicit Player(DriverSession& session) : session_(session) {}

    rapidjson::Document run(const std::string& command)
    {
        const std::optional<std::string> answer = session_.run(command);
        rapidjson::Document document;
        document.Parse(answer.value_or("{}").c_str());
        EXPECT_TRUE(document.IsObject() && document.HasMember("ok") && document["ok"].GetBool())
            << command << ": " << answer.value_or("no answer");
        return document;
    }
    void openSudoku()
    {
        run("wait 1");
        run("tap #101");
        run("wait 1.6");
    }
    void touch(const Cell& cell)
    {
        run("touch " + std::to_string(kFirstX + kPitch * static_cast<float>(cell.col)) + " " +
            std::to_string(kFirstY + kPitch * static_cast<float>(cell.row)));
    }
    void tap(const std::string& path) { run("tap " + path); }
    void pad(int number) { tap("GameLayer/Panel_9g/btn_" + std::to_string(number)); }
    std::string text(const std::string& path)
    {
        const rapidjson::Document found = run("find " + path);
        return found.HasMember("node") && found["node"].HasMember("text") ? found["node"]["text"].GetString() : "";
    }
    std::string clock() { return text("GameLayer/time/game_time"); }
    // The result screen stands in the middle of the phone frame.
    bool resultShown()
    {
        const rapidjson::Document found = run("find OverLayer");
        return found.HasMember("node") && found["node"]["x"].GetDouble() == 375.0;
    }
    int number(const std::string& key)
    {
        const rapidjson::Document found = run("setting " + key);
        return found.HasMember("value") && found["value"].IsInt() ? found["value"].GetInt() : -1;
    }
    bool flag(const std::string& key)
    {
        const rapidjson::Document found = run("setting " + key);
        return found.HasMember("value") && found["value"].IsBool() && found["value"].GetBool();
    }
    bool logged(const std::string& part)
    {
        const rapidjson::Document lines = run("log");
        for (const auto& line : lines["lines"].GetArray()) {
            if (std::string(line.GetString()).find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    Board savedBoard()
    {
        const rapidjson::Document file = run("file 3_1_1data.plist");
        Board board;
        if (!file.HasMember("plist")) {
            return board;
        }
        for (const auto& entry : file["plist"].GetObject()) {
            const int index = std::stoi(entry.name.GetString());
            if (entry.value.IsArray()) {
                std::vector<int> notes;
                for (const auto& note : entry.value.GetArray()) {
                    notes.push_back(note.GetInt());
                }
                board[index] = notes;
            } else {
                board[index] = entry.value.GetInt();
            }
        }
        return board;
    }

private:
    DriverSession& session_;
};

TEST(SudokuKillTest, AKilledLevelComesBackWithEveryChangeAndItsTime)
{
    const std::vector<Cell> cells = emptyCells();
    ASSERT_GE(cells.size(), 5u);
    tw::testing::TempFolder folder;
    const std::string data = folder.path() + "/data";
    const std::string errors = folder.path() + "/stderr.txt";

    std::string clockAtLastChange;
    {
        DriverSession session(data, kSeed, errors);
        ASSERT_TRUE(session.started());
        Player player(session);
        player.openSudoku();
        player.run("wait 2");
        // A hint first: the level had no entry yet.
        player.touch(cells[0]);
        player.tap("GameLayer/btn_tip");
        player.touch(cells[1]);
        player.pad(cells[1].answer);
        player.tap("GameLayer/btn_record");
        player.touch(cells[2]);
        player.pad(2);
        player.pad(7);
        player.tap("GameLayer/btn_record");
        player.touch(cells[3]);
        player.pad(cells[3].answer);
        player.tap("GameLayer/Panel_9g/btn_del");
        player.run("wait 3");
        player.touch(cells[4]);
        player.pad(cells[4].answer);
        player.tap("GameLayer/Panel_9g/btn_back");
        clockAtLastChange = player.clock();
        player.run("wait 4");
        session.kill();
    }

    DriverSession session(data, kSeed, errors);
    ASSERT_TRUE(session.started());
    Player player(session);
    player.openSudoku();
    const Board expected = {{cells[0].index(), cells[0].answer},
                            {cells[1].index(), cells[1].answer},
                            {cells[2].index(), std::vector<int>{2, 7}}};
    EXPECT_EQ(player.savedBoard(), expected);
    EXPECT_EQ(player.clock(), clockAtLastChange) << "the time of the last change";
    EXPECT_NE(clockAtLastChange, "00/00/00");
    // The board shown is the one stored: the hint's cell takes a deletion, the undone one has none.
    player.run("log");
    player.touch(cells[0]);
    player.tap("GameLayer/Panel_9g/btn_del");
    player.touch(cells[4]);
    player.tap("GameLayer/Panel_9g/btn_del");
    const rapidjson::Document lines = player.run("log");
    std::vector<std::string> deletions;
    for (const auto& line : lines["lines"].GetArray()) {
        const std::string text = line.GetString();
        if (text == "删除" || text == "不能删除") {
            deletions.push_back(text);
        }
    }
    EXPECT_EQ(deletions, (std::vector<std::string>{"删除", "不能删除"}));
    player.run("quit");
    EXPECT_EQ(session.finish(), 0);
}

// The solve is one settings batch after the last entry's; a kill between the two is made here by
// a wrong last entry, a kill, and the board file then made right in that one cell: the stored keys
// (in play, the time of the last change) are what the right entry would have left.
TEST(SudokuKillTest, ALevelKilledBetweenItsLastEntryAndItsSolveComesBackSolvedOnce)
{
    const std::vector<Cell> cells = emptyCells();
    ASSERT_FALSE(cells.empty());
    const Cell& last = cells.back();
    tw::testing::TempFolder folder;
    const std::string data = folder.path() + "/data";
    const std::string errors = folder.path() + "/stderr.txt";

    std::string clockAtLastEntry;
    int goldBefore = 0;
    {
        DriverSession session(data, kSeed, errors);
        ASSERT_TRUE(session.started());
        Player player(session);
        player.openSudoku();
        player.run("wait 2");
        for (const Cell& cell : cells) {
            player.touch(cell);
            player.pad(&cell == &last ? last.answer % 9 + 1 : cell.answer);
        }
        clockAtLastEntry = player.clock();
        goldBefore = player.number("user_data_money");
        player.run("wait 3");
        session.kill();
    }
    const int storedSeconds = [&] {
        DriverSession session(data, kSeed, errors);
        Player player(session);
        player.openSudoku();
        EXPECT_FALSE(player.resultShown()) << "a full wrong board waits for the player";
        EXPECT_TRUE(player.flag("level_play_3_1_1"));
        EXPECT_FALSE(player.flag("level_complete_3_1_1"));
        EXPECT_EQ(player.clock(), clockAtLastEntry);
        const int seconds = player.number("level_time_3_1_1");
        session.kill();
        return seconds;
    }();
    ASSERT_GT(storedSeconds, 0);
    auto* files = tw::FileUtils::getInstance();
    const std::string file = data + "/3_1_1data.plist";
    tw::ValueMap board = files->getValueMapFromFile(file);
    ASSERT_TRUE(board.contains(std::to_string(last.index())));
    board.set(std::to_string(last.index()), tw::Value(last.answer));
    ASSERT_TRUE(files->writeValueMapToFile(board, file));

    {
        DriverSession session(data, kSeed, errors);
        Player player(session);
        player.openSudoku();
        EXPECT_TRUE(player.resultShown());
        EXPECT_TRUE(player.logged("the stored board of kind 3, difficulty 1, level 1 is solved"));
        EXPECT_TRUE(player.flag("level_complete_3_1_1"));
        EXPECT_EQ(player.number("level_time_3_1_1"), storedSeconds);
        EXPECT_EQ(player.number("best_time_3_1_1"), storedSeconds);
        EXPECT_FALSE(player.flag("level_play_3_1_1"));
        EXPECT_FALSE(player.flag("user_data_continue"));
        EXPECT_EQ(player.number("user_data_money"), goldBefore + 4);
        EXPECT_EQ(player.text("OverLayer/game_time"), clockAtLastEntry);
        player.run("wait 2");
        EXPECT_EQ(player.clock(), clockAtLastEntry) << "no clock runs behind the result screen";
        session.kill();
    }
    DriverSession session(data, kSeed, errors);
    Player player(session);
    player.openSudoku();
    EXPECT_FALSE(player.resultShown()) << "the level was finished once";
    EXPECT_EQ(player.number("user_data_money"), goldBefore + 4);
    EXPECT_EQ(player.number("best_time_3_1_1"), storedSeconds);
    EXPECT_EQ(player.clock(), "00/00/00") << "a solved level not in play starts afresh";
    player.run("quit");
    EXPECT_EQ(session.finish(), 0);
}

} // namespace
