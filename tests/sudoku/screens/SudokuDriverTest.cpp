// The Sudoku game end to end through the desktop program's scripted driver, on a fresh data folder:
// opened from the hub, played by touching the board and the pads, hints bought and granted by a
// rewarded video, paused, solved (with the answer files), the result screen's buttons, the level
// selection, home, settings and shop, leaving to the hub and coming back, and the background.
// Each flow checks the stored keys and files it changes.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/sudoku/screens/LevelCells.h"

namespace {

namespace fs = std::filesystem;

// The program under test; its folder is a macro given when the tests are built.
const std::string kProgram = std::string(TW_BIN_DIR) + "/tarnwick-puzzles";

struct Frame {
    const char* size;
    float designWidth; // the design size derived from the frame is this wide and 1334 high
};
constexpr Frame kPhone{"750x1334", 750.0f};
// Scaled to a height of 1334, this frame is 1536 * 1334 / 2048 = 1000.5 wide.
constexpr Frame kTablet{"1536x2048", 1536.0f * 1334.0f / 2048.0f};
// Neither phone nor pad: the games stop sliding panels at yet another x there.
constexpr Frame kThreeByTwo{"1000x1500", 1000.0f * 1334.0f / 1500.0f};

// The play clock's text of a number of seconds ("/" is the time fonts' separator).
std::string clock(int seconds)
{
    // 3725 seconds give "01/02/05": 3725 / 3600 is 1, 62 whole minutes leave 2 after % 60, and 5
    // seconds remain.
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

using levelcells::Cell;
using levelcells::emptyCells;

// A script for the driver; every command's index finds its answer.
class Script {
public:
    // Keeps its own copy of the frame, since both the touch points and the command line of the run
    // depend on it.
    explicit Script(const Frame& frame) : frame_(frame) {}

    // Returns the index of the command just added. The run demands one answer per command, so the
    // same index later picks the answer out of the fixture's list. Callers that need no answer
    // ignore it.
    std::size_t add(const std::string& command)
    {
        lines_.push_back(command);
        return lines_.size() - 1;
    }
    // From the hub, as a player opens the game: past the slide-in and the start banner.
    void openSudoku()
    {
        add("wait 1");
        // The hub's Sudoku button is addressed by its number; finding it also serves the tests as
        // proof that the hub is showing.
        add("tap #101");
        add("wait 1.6");
    }
    // The world centre of a cell of the 9 x 9 board, which lies on the background's grid.
    std::string cellPoint(const Cell& cell) const
    {
        // The grid's left edge is 358 left of the middle, the first cell's centre 42 further in,
        // and cells are 79 apart. On the phone column 4 gives 375 - 358 + 42 + 316 = 375, the
        // middle of the screen. Rows count upwards from the bottom, so row 4 lies at 350 + 42 +
        // 316 = 708.
        const float x = frame_.designWidth / 2 - 358 + 42 + 79 * static_cast<float>(cell.col);
        const float y = 350 + 42 + 79 * static_cast<float>(cell.row);
        return std::to_string(x) + " " + std::to_string(y);
    }
    // A touch goes to a point, because the cells are reached by position; a tap names a node by
    // its path or number.
    void touchCell(const Cell& cell) { add("touch " + cellPoint(cell)); }
    void key(int number) { add("tap GameLayer/Panel_9g/btn_" + std::to_string(number)); }
    void enter(const Cell& cell, int number)
    {
        // The cell must be selected before the pad key is pressed, as the key acts on the selected
        // cell.
        touchCell(cell);
        key(number);
    }
    // Enters the right answer in every listed cell, in order. Given all the empty cells of a
    // level, the last key solves the board and brings on the result screen, so commands added
    // after this act there.
    void solve(const std::vector<Cell>& cells)
    {
        for (const Cell& cell : cells) {
            enter(cell, cell.answer);
        }
    }
    const std::vector<std::string>& lines() const { return lines_; }
    const Frame& frame() const { return frame_; }

private:
    Frame frame_;
    std::vector<std::string> lines_;
};

// Runs a whole script in one go and checks afterwards: a test first builds all its commands and
// keeps the indexes of those it cares about, then run() starts the program and parses the answers,
// and the small readers below look values up by index. Nothing can be asserted between two
// commands, so each state of interest needs its own reading command at the right place in the
// script.
class SudokuDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("tw-sudoku-driver-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the script on a fresh data folder; every command must be answered.
    void run(const Script& script)
    {
        // Removes just the game's data, so a test may call run() several times and each run starts
        // as a new player; the script and error files are simply overwritten.
        fs::remove_all(folder / "data");
        const fs::path file = folder / "script.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program started below reads it.
        std::ofstream(file) << [&] {
            std::string text;
            for (const std::string& line : script.lines()) {
                text += line + "\n";
            }
            return text;
        }();
        // The fixed seed makes runs repeatable. Errors go to a file of their own because the pipe
        // carries standard output, where each line is taken as an answer.
        const std::string command = kProgram + " --headless --seed 11 --frame-size " + script.frame().size +
                                    " --data-dir " + (folder / "data").string() + " --resources " + TW_RES_DIR +
                                    " --script " + file.string() + " 2>" + (folder / "stderr.txt").string();
        // Drops the answers of an earlier run; references obtained from them through node() or
        // setting() end here.
        answers.clear();
        FILE* out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr) << command;
        std::string line;
        // Reading by character puts no limit on the length of an answer, which can hold a whole
        // file or log. A line is parsed when its newline arrives; a last piece without one would
        // not be counted as an answer.
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            answers.emplace_back();
            answers.back().Parse(line.c_str());
            line.clear();
        }
        EXPECT_EQ(pclose(out), 0);
        // A fatal failure leaves just this function, not the test that called it. Callers
        // therefore check HasFatalFailure() before they index the answers, which could otherwise
        // be too few.
        ASSERT_EQ(answers.size(), script.lines().size()) << "every command is answered";
        for (std::size_t i = 0; i < answers.size(); ++i) {
            // The object check comes first, since looking up a member of an answer that failed to
            // parse would itself fail.
            EXPECT_TRUE(answers[i].IsObject() && answers[i]["ok"].GetBool()) << script.lines()[i];
        }
    }

    // Holds for answers to `find`. The index is checked by at(), and the reference lives as long
    // as the current run's answers.
    const rapidjson::Value& node(std::size_t step) const { return answers.at(step)["node"]; }
    std::string text(std::size_t step) const { return node(step)["text"].GetString(); }
    bool visible(std::size_t step) const { return node(step)["visible"].GetBool(); }
    std::string image(std::size_t step) const
    {
        const rapidjson::Value& found = node(step);
        // A node reports its picture under one of two members; "frame" is taken when present and
        // "image" must exist otherwise.
        return found.HasMember("frame") ? found["frame"].GetString() : found["image"].GetString();
    }
    float x(std::size_t step) const { return node(step)["x"].GetFloat(); }
    // The value of a `setting` answer (null when the key is absent).
    const rapidjson::Value& setting(std::size_t step) const
    {
        // A default value is null. It is static because the function returns a reference, which
        // must outlive the call; a test that calls GetBool() or GetInt() on it is therefore also
        // claiming that the key is present.
        static const rapidjson::Value none;
        const rapidjson::Value& answer = answers.at(step);
        return answer["present"].GetBool() ? answer["value"] : none;
    }
    const rapidjson::Value& plist(std::size_t step) const { return answers.at(step)["plist"]; }
    // True when some line of a `log`, `calls` or `sounds` answer contains the text.
    bool listed(std::size_t step, const char* member, const std::string& part) const
    {
        for (const rapidjson::Value& item : answers.at(step)[member].GetArray()) {
            // The items are either plain strings or, for sounds, objects whose file name is
            // compared.
            const std::string line = item.IsString() ? item.GetString() : item["file"].GetString();
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path folder;
    // Position i answers command i of the script last run; each document owns the values that the
    // readers above refer to.
    std::vector<rapidjson::Document> answers;
};

TEST_F(SudokuDriverTest, PlayingLevel1EnteringNotesUndoRedoDeleteHintAndPause)
{
    // The flow runs once per frame, each time on fresh data, so that touch points and the centring
    // of panels are checked on two shapes.
    for (const Frame& frame : {kPhone, kTablet}) {
        SCOPED_TRACE(frame.size);
        const std::vector<Cell> cells = emptyCells(GAME_9G, 1, 1);
        ASSERT_GE(cells.size(), 5u);
        Script s(frame);
        s.openSudoku();
        const auto levelNumber = s.add("find GameLayer/level_num");
        const auto title = s.add("find GameLayer/title");
        const auto grid = s.add("find BgLayer/bg_9g");
        const auto lastGame = s.add("file lastgame.plist");
        // Enters a number that is certainly wrong yet from 1 to 9: an answer of 4 gives 5, an
        // answer of 9 gives 1. The cell is emptied again further down.
        s.enter(cells[0], cells[0].answer == 9 ? 1 : cells[0].answer + 1);
        const auto inPlay = s.add("setting level_play_3_1_1");
        // Turns note mode on. The next two keys, 2 and 7, then leave two notes in one cell instead
        // of replacing each other, and the second tap turns the mode off.
        s.add("tap GameLayer/btn_record");
        s.enter(cells[1], 2);
        s.key(7);
        const auto noteKey = s.add("find GameLayer/Panel_9g/btn_7");
        s.add("tap GameLayer/btn_record");
        // One step back and one forward cancel out, so the saved board must still show both notes.
        s.add("tap GameLayer/Panel_9g/btn_back");
        s.add("tap GameLayer/Panel_9g/btn_forward");
        s.touchCell(cells[0]);
        s.add("tap GameLayer/Panel_9g/btn_del");
        s.touchCell(cells[2]);
        // Spends one of the six hints a new player has, so five remain; the game fills the
        // selected cell with its answer.
        s.add("tap GameLayer/btn_tip");
        const auto tips = s.add("setting user_data_tips");
        const auto tipNumber = s.add("find GameLayer/tip_num");
        const auto playLog = s.add("log");
        s.add("tap GameLayer/btn_pause");
        s.add("wait 0.6");
        const auto pausePanel = s.add("find PauseLayer/bg_pause");
        s.add("tap PauseLayer/btn_music_on");
        const auto soundSwitch = s.add("setting user_data_sound_switch");
        s.add("tap PauseLayer/btn_close");
        // Clears the sounds made so far, including those from before the switch went off, so the
        // next reading covers just the entry after it.
        s.add("sounds");
        s.enter(cells[3], cells[3].answer);
        const auto silent = s.add("sounds");
        // Lets the play clock pass two seconds before leaving, the least that the stored time is
        // checked against.
        s.add("wait 2");
        s.add("tap GameLayer/btn_pause");
        s.add("wait 0.6");
        s.add("tap PauseLayer/btn_home");
        s.add("wait 1");
        const auto hub = s.add("find #101");
        // The three numbers in the stored names are type, difficulty and level, here 3, 1 and 1,
        // the same values that lastgame.plist holds.
        const auto board = s.add("file 3_1_1data.plist");
        const auto time = s.add("setting level_time_3_1_1");
        s.add("tap #101");
        s.add("wait 1.6");
        const auto again = s.add("find GameLayer/level_num");
        // Deletes the notes cell after coming back; the log line of that deletion shows that the
        // notes were loaded again.
        s.touchCell(cells[1]);
        s.add("tap GameLayer/Panel_9g/btn_del");
        const auto restored = s.add("log");
        s.add("quit");
        run(s);
        // The checks below index the answers, so they must not run when the script was not
        // answered in full.
        if (HasFatalFailure()) {
            return;
        }

        EXPECT_EQ(text(levelNumber), "1");
        EXPECT_EQ(image(title), "pic/title_9g_1.png");
        EXPECT_FLOAT_EQ(x(grid), frame.designWidth / 2 - 358);
        EXPECT_EQ(plist(lastGame)["type"].GetInt(), 3);
        EXPECT_EQ(plist(lastGame)["diff"].GetInt(), 1);
        EXPECT_EQ(plist(lastGame)["level"].GetInt(), 1);
        EXPECT_TRUE(setting(inPlay).GetBool());
        EXPECT_EQ(image(noteKey), "pic/7.png") << "note mode shows the note keys";
        EXPECT_EQ(setting(tips).GetInt(), 5);
        EXPECT_EQ(text(tipNumber), "5");
        for (const char* line : {"recording", "normal", "后退一步", "前进一步", "删除", "tip fill"}) {
            EXPECT_TRUE(listed(playLog, "lines", line)) << line;
        }
        EXPECT_NEAR(x(pausePanel), frame.designWidth / 2, 1.0f) << "the pause panel stands in the middle";
        EXPECT_FALSE(setting(soundSwitch).GetBool());
        EXPECT_TRUE(answers[silent]["sounds"].GetArray().Empty());
        EXPECT_TRUE(visible(hub));
        // The board left behind: the notes cell, the hint and the entered number; not the deleted one.
        const rapidjson::Value& saved = plist(board);
        // Cells are numbered row by row from 0 to 80: row 4, column 4 is 4 * 9 + 4 = 40.
        const auto key = [](const Cell& cell) { return std::to_string(cell.row * 9 + cell.col); };
        EXPECT_FALSE(saved.HasMember(key(cells[0]).c_str()));
        ASSERT_TRUE(saved.HasMember(key(cells[1]).c_str()));
        ASSERT_TRUE(saved[key(cells[1]).c_str()].IsArray());
        // Notes are saved as an array and an entered number as a plain integer, which is how the
        // two kinds of cell are told apart.
        EXPECT_EQ(saved[key(cells[1]).c_str()].Size(), 2u);
        EXPECT_EQ(saved[key(cells[2]).c_str()].GetInt(), cells[2].answer);
        EXPECT_EQ(saved[key(cells[3]).c_str()].GetInt(), cells[3].answer);
        EXPECT_GE(setting(time).GetInt(), 2);
        EXPECT_EQ(text(again), "1") << "the stored current level";
        EXPECT_TRUE(listed(restored, "lines", "删除")) << "the notes cell came back";
    }
}

TEST_F(SudokuDriverTest, BuyingHintsAndAFreeHintForARewardedVideo)
{
    const std::vector<Cell> cells = emptyCells(GAME_9G, 1, 1);
    Script s(kPhone);
    // Without a video on offer the shop must show its no-video button; the video is made available
    // later in the script.
    s.add("video none");
    s.openSudoku();
    // Uses up all six hints of a new player, each on a cell of its own. The seventh press below
    // then opens the purchase panel instead of filling a cell.
    for (std::size_t i = 0; i < 6; ++i) {
        s.touchCell(cells[i]);
        s.add("tap GameLayer/btn_tip");
    }
    s.add("wait 1.1");
    const auto buySign = s.add("find GameLayer/tip_num");
    s.touchCell(cells[6]);
    s.add("tap GameLayer/btn_tip");
    s.add("wait 0.4");
    const auto panel = s.add("find GameLayer/Panel_buytip");
    // Buys one hint. A new player has 30 gold and 20 must remain, in the stored setting as well as
    // in the dialog.
    s.add("tap GameLayer/btn_10");
    const auto tipsBought = s.add("setting user_data_tips");
    const auto goldLeft = s.add("setting user_data_money");
    const auto dialogGold = s.add("find GameLayer/bg_buytip/gold_num");
    // The remaining 20 gold do not suffice for this one: a notice shows first and the shop follows
    // after a second, hence the wait before the shop is looked up.
    s.add("tap GameLayer/btn_25");
    const auto notice = s.add("find GameLayer/no_gold");
    s.add("wait 1.1");
    const auto shop = s.add("find ShopLayer");
    const auto noVideo = s.add("find ShopLayer/btn_unvideo");
    const auto shortLog = s.add("log");
    s.add("tap ShopLayer/btn_close");
    s.add("tap GameLayer/bg_buytip/btn_close");
    s.add("wait 0.4");
    const auto closed = s.add("find GameLayer/Panel_buytip");
    s.add("video ready");
    s.add("wait 1.1");
    const auto videoButton = s.add("find GameLayer/btn_mxvideo");
    s.touchCell(cells[7]);
    // Read to discard earlier platform calls, so that the next reading shows what the video button
    // itself asked for.
    s.add("calls");
    s.add("tap GameLayer/btn_mxvideo");
    const auto calls = s.add("calls");
    const auto videoType = s.add("setting user_data_videotype");
    // The reward comes with the closing of the video. The hint fills the selected cell directly,
    // so the single bought hint must still be there afterwards.
    s.add("video close");
    const auto tipsAfter = s.add("setting user_data_tips");
    const auto rewardLog = s.add("log");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_EQ(text(buySign), "/");
    EXPECT_TRUE(visible(panel));
    EXPECT_EQ(setting(tipsBought).GetInt(), 1);
    EXPECT_EQ(setting(goldLeft).GetInt(), 20);
    EXPECT_EQ(text(dialogGold), "20");
    EXPECT_TRUE(visible(notice));
    EXPECT_FLOAT_EQ(x(shop), 375.0f) << "the shop opens after a second";
    EXPECT_TRUE(visible(noVideo));
    EXPECT_TRUE(listed(shortLog, "lines", "金币不足"));
    EXPECT_FALSE(visible(closed));
    EXPECT_TRUE(visible(videoButton));
    EXPECT_TRUE(listed(calls, "calls", "playVideoAd"));
    EXPECT_EQ(setting(videoType).GetInt(), 1);
    EXPECT_EQ(setting(tipsAfter).GetInt(), 1) << "the video's hint is free";
    EXPECT_TRUE(listed(rewardLog, "lines", "tip fill"));
}

TEST_F(SudokuDriverTest, SolvingTheResultScreenAndTheLevelSelection)
{
    const std::vector<Cell> level1 = emptyCells(GAME_9G, 1, 1);
    const std::vector<Cell> level2 = emptyCells(GAME_9G, 1, 2);
    Script s(kPhone);
    s.openSudoku();
    // Gives the first solve a time of at least two seconds, which the second one must exceed.
    s.add("wait 2");
    s.solve(level1);
    s.add("wait 0.7");
    const auto record = s.add("find OverLayer/newrecord");
    const auto time = s.add("find OverLayer/game_time");
    const auto best = s.add("find OverLayer/best_time");
    const auto reward = s.add("find OverLayer/num_gold");
    // Read before the level is solved again, so it holds a single reward: the 30 gold of a new
    // player plus 4.
    const auto gold = s.add("setting user_data_money");
    const auto complete = s.add("setting level_complete_3_1_1");
    const auto bestTime = s.add("setting best_time_3_1_1");
    const auto inPlay = s.add("setting level_play_3_1_1");
    s.add("tap OverLayer/btn_again");
    s.add("wait 0.6");
    const auto replay = s.add("find GameLayer/game_time");
    // Replaying enters the same cells in the same way after a longer wait, so the second time is
    // slower: it must not show a record, and the best time must stay.
    s.add("wait 5");
    s.solve(level1);
    s.add("wait 0.7");
    const auto slower = s.add("find OverLayer/newrecord");
    const auto bestKept = s.add("find OverLayer/best_time");
    s.add("tap OverLayer/btn_next");
    s.add("wait 0.6");
    const auto next = s.add("find GameLayer/level_num");
    const auto current = s.add("setting user_data_curlid");
    s.solve(level2);
    s.add("wait 0.7");
    s.add("tap OverLayer/btn_reselect");
    s.add("wait 0.6");
    const auto selection = s.add("find SelectLevelLayer");
    const auto solvedMark = s.add("find SelectLevelLayer/page1/#1/level_finish");
    const auto solvedTime = s.add("find SelectLevelLayer/page1/#1/level_time");
    const auto lockedMark = s.add("find SelectLevelLayer/page1/#10/level_unlock");
    // The selection at the other difficulty has marks of its own: level 1, solved at the easy one,
    // must not look solved there.
    s.add("tap SelectLevelLayer/btn_difficult");
    const auto difficulty = s.add("setting user_data_9g");
    const auto dim = s.add("find SelectLevelLayer/btn_difficult");
    const auto unsolvedThere = s.add("find SelectLevelLayer/page1/#1/level_finish");
    s.add("tap SelectLevelLayer/btn_easy");
    // Level 12 is still locked, so the tap must open the lock dialog and not a game.
    s.add("tap SelectLevelLayer/page1/#12");
    s.add("wait 0.4");
    const auto lockDialog = s.add("find SelectLevelLayer/tip_lock_panel");
    s.add("tap SelectLevelLayer/btn_know");
    s.add("wait 0.4");
    const auto lockClosed = s.add("find SelectLevelLayer/tip_lock_panel");
    // Levels 1 and 2 are solved by now and level 3 can be started, which makes it the current
    // level that the hub must reopen.
    s.add("tap SelectLevelLayer/page1/#3");
    s.add("wait 1.2");
    const auto started = s.add("find GameLayer/level_num");
    const auto continuable = s.add("setting user_data_continue");
    const auto lastGame = s.add("file lastgame.plist");
    s.add("tap GameLayer/btn_pause");
    s.add("wait 0.6");
    s.add("tap PauseLayer/btn_home");
    s.add("wait 1");
    s.add("tap #101");
    s.add("wait 1.6");
    const auto reopened = s.add("find GameLayer/level_num");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_TRUE(visible(record));
    EXPECT_EQ(text(best), text(time));
    EXPECT_EQ(text(reward), "4");
    EXPECT_EQ(setting(gold).GetInt(), 34);
    EXPECT_TRUE(setting(complete).GetBool());
    const int seconds = setting(bestTime).GetInt();
    EXPECT_GE(seconds, 2);
    // The screen's text is rebuilt from the stored seconds, so display and storage are checked
    // against each other without fixing how long the solve took.
    EXPECT_EQ(text(time), clock(seconds));
    EXPECT_FALSE(setting(inPlay).GetBool());
    EXPECT_EQ(text(replay), "00/00/00");
    EXPECT_FALSE(visible(slower)) << "a slower time is no record";
    // Compared with the time of the first solve, read before the replay.
    EXPECT_EQ(text(bestKept), text(time));
    EXPECT_EQ(text(next), "2");
    EXPECT_EQ(setting(current).GetInt(), 2);
    EXPECT_FLOAT_EQ(x(selection), 375.0f);
    EXPECT_TRUE(visible(solvedMark));
    EXPECT_EQ(text(solvedTime), text(time)) << "a solved level shows its best time";
    EXPECT_TRUE(visible(lockedMark));
    EXPECT_EQ(setting(difficulty).GetInt(), 2);
    EXPECT_EQ(image(dim), "ui/btn_difficult_on.png");
    EXPECT_FALSE(visible(unsolvedThere));
    EXPECT_TRUE(visible(lockDialog));
    EXPECT_FALSE(visible(lockClosed));
    EXPECT_EQ(text(started), "3");
    EXPECT_TRUE(setting(continuable).GetBool());
    EXPECT_EQ(plist(lastGame)["level"].GetInt(), 3);
    EXPECT_EQ(text(reopened), "3") << "the hub reopens the level played last, the current level";
}

// Escape on the result screen is its home button, as on the tile games' result screens.
TEST_F(SudokuDriverTest, HomeOrEscapeAtTheFirstFramesAfterASolveLosesNothing)
{
    const std::vector<Cell> level1 = emptyCells(GAME_9G, 1, 1);
    // 23 frames after the last pad tap the result panel has come far enough for its home button to
    // act on a phone; the result screen's own delayed display starts 36 frames after the solve.
    struct Case {
        // The driver command that leaves the result screen.
        const char* home;
        // Frames run between the last pad tap and that command: 23 lies before the delayed display
        // starts at 36, 40 after it.
        int frames;
    };
    const Case cases[] = {{"tap OverLayer/btn_backhome", 23}, {"tap OverLayer/btn_backhome", 40}, {"key Escape", 23},
                          {"key Escape", 40}};
    // Each case is a complete run with its own fresh data, so the reward and times of one case
    // cannot hide a loss in another.
    for (const auto& [home, frames] : cases) {
        SCOPED_TRACE(std::string(home) + " after " + std::to_string(frames) + " frames");
        Script s(kPhone);
        s.openSudoku();
        s.add("wait 2");
        s.solve(level1);
        // Counts frames instead of seconds, because the moment of leaving relative to the delayed
        // display is the point of the test.
        s.add("frames " + std::to_string(frames));
        s.add(home);
        s.add("frames 2");
        const auto hub = s.add("find #101");
        const auto complete = s.add("setting level_complete_3_1_1");
        const auto time = s.add("setting level_time_3_1_1");
        const auto best = s.add("setting best_time_3_1_1");
        const auto continuable = s.add("setting user_data_continue");
        const auto inPlay = s.add("setting level_play_3_1_1");
        const auto gold = s.add("setting user_data_money");
        s.add("quit");
        run(s);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_TRUE(answers.at(hub)["ok"].GetBool()) << "home acted: the hub's Sudoku button is there";
        EXPECT_TRUE(setting(complete).GetBool());
        EXPECT_GE(setting(time).GetInt(), 2);
        // On a first solve the best time is the time just played; a best time missing after an
        // early exit would show here.
        EXPECT_EQ(setting(best).GetInt(), setting(time).GetInt());
        // The key may be absent, which reads as null, so its type is tested before its value.
        // Absent and false both mean there is nothing to continue.
        EXPECT_FALSE(setting(continuable).IsBool() && setting(continuable).GetBool());
        EXPECT_FALSE(setting(inPlay).GetBool());
        // 30 gold at the start plus one reward of 4: leaving early must neither lose the reward
        // nor grant it twice.
        EXPECT_EQ(setting(gold).GetInt(), 34);
    }
}

TEST_F(SudokuDriverTest, ALevelPlayedByKeysAlone)
{
    const std::vector<Cell> level1 = emptyCells(GAME_9G, 1, 1);
    Script s(kPhone);
    s.openSudoku();
    s.add("key Escape");
    s.add("wait 0.6");
    const auto paused = s.add("find PauseLayer");
    s.add("key Escape");
    s.add("wait 0.6");
    const auto resumed = s.add("find PauseLayer");
    // The first arrow selects the middle cell; then arrows to each empty cell and its number.
    s.add("key Right");
    // Follows the selection as the keys move it, starting from the middle cell. This works as long
    // as entering a number leaves the selection where it is.
    int row = 4;
    int col = 4;
    for (const Cell& cell : level1) {
        // In each pair at most one loop runs. From row 4, column 4 to row 2, column 6 it sends
        // Down twice and Right twice; Up raises the row because row 0 is at the bottom.
        for (; row < cell.row; ++row) s.add("key Up");
        for (; row > cell.row; --row) s.add("key Down");
        for (; col < cell.col; ++col) s.add("key Right");
        for (; col > cell.col; --col) s.add("key Left");
        s.add("key " + std::to_string(cell.answer));
    }
    s.add("wait 0.7");
    const auto record = s.add("find OverLayer/newrecord");
    const auto complete = s.add("setting level_complete_3_1_1");
    const auto best = s.add("setting best_time_3_1_1");
    s.add("key Return");
    s.add("wait 0.6");
    const auto next = s.add("find GameLayer/level_num");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_FLOAT_EQ(x(paused), 375.0f) << "Escape pauses";
    // The closed pause screen is still found, as the command must be answered with ok; it has just
    // left its place in the middle.
    EXPECT_NE(x(resumed), 375.0f) << "and closes the pause screen";
    EXPECT_TRUE(visible(record));
    EXPECT_TRUE(setting(complete).GetBool());
    EXPECT_GT(setting(best).GetInt(), 0);
    EXPECT_EQ(text(next), "2") << "Return pressed the result screen's first button, next";
}

TEST_F(SudokuDriverTest, HomeSettingsSoundShopAndContinue)
{
    const std::vector<Cell> level1 = emptyCells(GAME_9G, 1, 1);
    Script s(kPhone);
    s.openSudoku();
    s.add("tap GameLayer/btn_pause");
    s.add("wait 0.6");
    // Turned off here so that the home screen, reached later, must show its music-off button.
    s.add("tap PauseLayer/btn_music_on");
    s.add("tap PauseLayer/btn_close");
    s.solve(level1);
    s.add("wait 0.7");
    s.add("tap OverLayer/btn_reselect");
    s.add("wait 0.6");
    s.add("tap SelectLevelLayer/btn_back");
    const auto home = s.add("find HomeLayer");
    const auto gold = s.add("find HomeLayer/bg_gold_num");
    const auto musicOff = s.add("find HomeLayer/btn_music_off");
    // Discards earlier log lines, so the next reading holds what the tap on btn_rank wrote. The
    // level was solved, so no game is left to continue.
    s.add("log");
    s.add("tap HomeLayer/btn_rank");
    const auto nothingToContinue = s.add("log");
    s.add("tap HomeLayer/btn_set");
    s.add("wait 0.6");
    const auto settingsOpen = s.add("find HomeLayer/panel_set");
    s.add("sounds");
    // The sound manager's switch starts nothing by itself, so the home music listed in the next
    // reading must have been started by the home screen.
    s.add("tap HomeLayer/btn_music_off");
    const auto music = s.add("sounds");
    const auto soundOn = s.add("setting user_data_sound_switch");
    s.add("tap HomeLayer/bg_set/btn_close");
    s.add("wait 0.6");
    const auto settingsClosed = s.add("find HomeLayer/panel_set");
    s.add("video ready");
    s.add("tap HomeLayer/btn_shop");
    const auto shop = s.add("find ShopLayer");
    const auto video = s.add("find ShopLayer/btn_video");
    s.add("calls");
    s.add("tap ShopLayer/btn_video");
    const auto calls = s.add("calls");
    s.add("video close");
    s.add("tap ShopLayer/btn_close");
    const auto shopClosed = s.add("find ShopLayer");
    // Opens the percent type; its first level is numbered 91, and its board has an additional
    // picture on the background.
    s.add("tap HomeLayer/btn_percent");
    const auto selection = s.add("find SelectLevelLayer/title");
    s.add("tap SelectLevelLayer/page1/#1");
    s.add("wait 1.2");
    const auto percentLevel = s.add("find GameLayer/level_num");
    const auto overlay = s.add("find BgLayer/bg_pg");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_FLOAT_EQ(x(home), 375.0f);
    EXPECT_EQ(text(gold), "34");
    EXPECT_TRUE(visible(musicOff)) << "the switch turned off on the pause screen";
    EXPECT_TRUE(listed(nothingToContinue, "lines", "没有可继续的游戏"));
    EXPECT_FLOAT_EQ(x(settingsOpen), 0.0f);
    EXPECT_TRUE(listed(music, "sounds", "sd/music/home.mp3"));
    EXPECT_TRUE(setting(soundOn).GetBool());
    // 100 - 1334 = -1234. The panel's x is its left edge, so at a width of 750 it ends at -484,
    // well off the screen to the left.
    EXPECT_FLOAT_EQ(x(settingsClosed), 100.0f - 1334.0f);
    EXPECT_FLOAT_EQ(x(shop), 375.0f);
    EXPECT_TRUE(visible(video));
    EXPECT_TRUE(listed(calls, "calls", "playVideoAd"));
    // The shop is parked beyond the right edge when closed, not removed, so it can still be found.
    EXPECT_GT(x(shopClosed), 750.0f);
    EXPECT_EQ(image(selection), "pic/title_pg_1.png");
    EXPECT_EQ(text(percentLevel), "91");
    EXPECT_TRUE(visible(overlay));
}

// A node's box in the design area from a `find` answer: its anchor is its centre, its size
// is scaled by its own scale and the given scale of its parent.
struct Box {
    float left, right, bottom, top;
};
Box centredBox(const rapidjson::Value& node, float parentScaleX = 1.0f, float parentScaleY = 1.0f)
{
    // A node 200 wide at scale 0.5 with x = 375 spans 325 to 425. The parent's scale enters the
    // size alone; the position is used as the answer gives it.
    const float w = node["width"].GetFloat() * node["scaleX"].GetFloat() * parentScaleX;
    const float h = node["height"].GetFloat() * node["scaleY"].GetFloat() * parentScaleY;
    const float x = node["x"].GetFloat();
    const float y = node["y"].GetFloat();
    return {x - w / 2, x + w / 2, y - h / 2, y + h / 2};
}

// Takes the script runner from the one base and GetParam() from the other, so each test below runs
// once per frame.
class SudokuFrameShapes : public SudokuDriverTest, public ::testing::WithParamInterface<Frame> {};

// The pause and settings cards slide in and stop where the game puts them for the frame's shape:
// they must stand centred, the settings dimming must cover the design area, and the lock
// dialog's button must lie on its card, on every shape.
TEST_P(SudokuFrameShapes, CardsStandCentredAndDimmingsCoverTheScreen)
{
    const float width = GetParam().designWidth;
    Script s(GetParam());
    s.openSudoku();
    s.add("tap GameLayer/btn_pause");
    s.add("wait 0.6");
    const auto pauseCard = s.add("find PauseLayer/bg_pause");
    const auto resume = s.add("find PauseLayer/btn_close");
    s.add("tap PauseLayer/btn_close");
    s.add("wait 0.6");
    // Solving the level is the way to the level selection, and from there back to the home screen
    // with its settings.
    s.solve(emptyCells(GAME_9G, 1, 1));
    s.add("wait 0.7");
    s.add("tap OverLayer/btn_reselect");
    s.add("wait 0.6");
    s.add("tap SelectLevelLayer/page1/#12");
    s.add("wait 0.6");
    const auto lockCard = s.add("find SelectLevelLayer/tip_lock");
    const auto lockButton = s.add("find SelectLevelLayer/btn_know");
    s.add("tap SelectLevelLayer/btn_know");
    s.add("wait 0.4");
    s.add("tap SelectLevelLayer/btn_back");
    s.add("tap HomeLayer/btn_set");
    s.add("wait 0.6");
    const auto dimming = s.add("find HomeLayer/panel_set");
    const auto settingsCard = s.add("find HomeLayer/bg_set");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_NEAR(x(pauseCard), width / 2, 0.5f);
    // The pause card and its button are compared without a parent scale, unlike the lock dialog
    // below.
    const Box card = centredBox(node(pauseCard));
    const Box button = centredBox(node(resume));
    EXPECT_LT(card.bottom, button.bottom) << "Resume stands on the pause card";
    EXPECT_NEAR(x(dimming), 0.0f, 0.5f) << "the dimming starts at the left edge";
    EXPECT_NEAR(node(dimming)["width"].GetFloat(), width, 0.5f) << "and ends at the right one";
    EXPECT_NEAR(x(settingsCard), width / 2, 0.5f);

    const rapidjson::Value& dialog = node(lockCard);
    const Box notice = centredBox(dialog);
    // The button is drawn inside the dialog, so the dialog's scale multiplies its own.
    const Box ok = centredBox(node(lockButton), dialog["scaleX"].GetFloat(), dialog["scaleY"].GetFloat());
    EXPECT_GT(ok.left, notice.left);
    EXPECT_LT(ok.right, notice.right);
    EXPECT_GT(ok.bottom, notice.bottom) << "OK lies on the lock dialog";
    EXPECT_LT(ok.top, notice.top);
    // The two scales must cancel out: a dialog at 0.8 needs a button at 1.25, so the button
    // appears at its natural width.
    EXPECT_NEAR(ok.right - ok.left, node(lockButton)["width"].GetFloat(), 0.5f) << "OK keeps its shape";
}

INSTANTIATE_TEST_SUITE_P(Frames, SudokuFrameShapes, ::testing::Values(kPhone, kTablet, kThreeByTwo),
                         [](const auto& frame) {
                             // Names the test after its frame: "750x1334" becomes "750by1334". The
                             // size text must contain an x, because replace() throws when find()
                             // has found none.
                             std::string name = frame.param.size;
                             return name.replace(name.find('x'), 1, "by");
                         });

// A phone may kill the application in the background: the level in play is stored then, and no
// screen moves.
TEST_F(SudokuDriverTest, GoingToTheBackgroundKeepsTheLevelInPlay)
{
    const std::vector<Cell> cells = emptyCells(GAME_9G, 1, 1);
    Script s(kPhone);
    s.openSudoku();
    s.enter(cells[0], cells[0].answer);
    // The clock runs on after the entry without anything else being stored, so the two readings
    // around "background" must differ: below 3 before it, at least 3 after.
    s.add("wait 3");
    const auto before = s.add("setting level_time_3_1_1");
    s.add("background");
    const auto time = s.add("setting level_time_3_1_1");
    const auto board = s.add("file 3_1_1data.plist");
    const auto interstitial = s.add("setting user_data_inters");
    s.add("foreground");
    const auto play = s.add("find GameLayer");
    s.add("quit");
    run(s);
    if (HasFatalFailure()) {
        return;
    }

    EXPECT_LT(setting(before).GetInt(), 3) << "the entry stored the time it was made at";
    EXPECT_GE(setting(time).GetInt(), 3);
    EXPECT_EQ(plist(board)[std::to_string(cells[0].row * 9 + cells[0].col).c_str()].GetInt(), cells[0].answer);
    EXPECT_TRUE(setting(interstitial).GetBool());
    // The game screen still stands in the middle after the return, so the trip to the background
    // moved nothing.
    EXPECT_FLOAT_EQ(x(play), 375.0f);
}

} // namespace
