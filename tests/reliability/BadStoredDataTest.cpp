// Bad stored values: each row writes one value that a game reads back and uses as a piece type, a
// cell, a score, a count, a level or a file's contents into a fresh writable folder, then plays the
// game through the driver. The game must keep answering, end cleanly, log the bad value, and take it
// as absent (a game that stores the place again replaces it by a value of its range).

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/StoredNumber.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/DataFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/reliability/GameScripts.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Writes stored values into a writable folder, as an earlier run (or a broken disk) left them.
class Store {
public:
    // Keeps only the path. Nothing is opened or created until a setter or file() runs, so a Store
    // can be built before the driver starts and used again while it runs.
    explicit Store(std::string folder) : folder_(std::move(folder)) {}

    // Each setter opens the settings through settings(), writes one value and lets go again
    // through done(). Returning the store lets a row chain several writes, as storeHexGame does
    // with three.
    const Store& set(const std::string& key, int value) const
    {
        settings()->setIntegerForKey(key, value);
        return done();
    }
    const Store& setBool(const std::string& key, bool value) const
    {
        settings()->setBoolForKey(key, value);
        return done();
    }
    // Writes a string even where the game expects a number. The row with "5" under
    // "user_lodata_game_2_2" uses this to show that a wrong type counts as a bad value, although
    // the text itself would read as a piece.
    const Store& setText(const std::string& key, const std::string& value) const
    {
        settings()->setStringForKey(key, value);
        return done();
    }
    // Writes the text as it stands and replaces an earlier file of that name. It goes around the
    // settings, so it can also put plain garbage in the place of settings.sqlite. The folder is
    // created first because opening a stream does not create missing directories.
    const Store& file(const std::string& name, const std::string& text) const
    {
        fs::create_directories(folder_);
        std::ofstream(fs::path(folder_) / name, std::ios::binary) << text;
        return *this;
    }

private:
    // The path has to be set before the instance is asked for, so that the settings belong to this
    // store's folder. Since done() resets them after each write, every setter comes through here
    // again.
    tw::Settings* settings() const
    {
        tw::FileUtils::getInstance()->setWritablePath(folder_);
        return tw::Settings::getInstance();
    }
    // The program opens the database itself: this process lets go of it.
    const Store& done() const
    {
        tw::Settings::reset();
        return *this;
    }

    // The same path that the driver session is given, so both processes work on the same stored
    // files.
    std::string folder_;
};

// Wraps a body in a well-formed property list, so that a row's only fault is the value inside it.
// The row about a file that is not XML skips this helper and writes its broken text directly.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// The three values come with their own tags, so a row can give a wrong type as well as a wrong
// number: "<integer>9</integer>" is a kind that does not exist, "<array/>" is no number at all.
std::string lastGame(const std::string& type, const std::string& diff, const std::string& level)
{
    return plist("<dict><key>type</key>" + type + "<key>diff</key>" + diff + "<key>level</key>" + level + "</dict>");
}

constexpr int kMaxScore = StoredNumber::kMax;

// A Hex game that resumes: one stored piece on the board and a tray whose pieces fit.
void storeHexGame(const Store& store)
{
    // In Hex, 0 is a piece type and -1 is empty, unlike Block, where 0 is empty. The rows add
    // their bad value at other places (cells 10 and 60, tray slot 2), so these three stay intact.
    store.set("user_SIXdata_game_30", 0).set("user_SIXdata_bottom_0", 0).set("user_SIXdata_bottom_1", 1);
}

// The check made on the stored value once the game has ended. A null key, the default, means no
// check; both bounds are inclusive.
struct Replaced {
    const char* key = nullptr;
    int low = 0;
    int high = 0;
};

// One row of the table. Rows are filled by position, so the order of the fields matters, and a row
// may leave out the last ones to take their defaults. The text pointers refer to string literals,
// which lets rows be copied freely.
struct BadValue {
    // Becomes the test's name through caseName, so it must differ from the other rows in more than
    // punctuation.
    const char* what;
    // Compared with the names from gameScripts(); a row whose game is not among them is dropped
    // before the tests are made.
    const char* game;
    // Called once per test, either before the driver starts or between two commands, as storeAfter
    // says.
    std::function<void(const Store&)> store;
    // The driver commands to play, in order. The script must reach the code that reads the bad
    // value, or the expected log line does not appear.
    std::vector<std::string> script;
    /// A part of the log line the bad value gives.
    const char* logged;
    /// The bad value is stored only after this many commands (when the game writes that place
    /// itself on the way, as Sudoku writes the last-game file when it opens a level); 0: before.
    std::size_t storeAfter = 0;
    /// A game that stores the place again must have replaced the bad value by one of low ... high.
    Replaced replaced = {};
};

// "int 7" (a row of DataFolder::snapshot) as 7.
std::optional<int> storedInt(const Snapshot& snapshot, const std::string& key)
{
    // A missing key and a value stored under another type both give nullopt, so the caller can
    // tell them from a stored 0.
    const auto at = snapshot.find("setting:" + key);
    int value = 0;
    if (at == snapshot.end() || std::sscanf(at->second.c_str(), "int %d", &value) != 1) {
        return std::nullopt;
    }
    return value;
}

// GoogleTest finds this operator when it prints a parameter, so a failure shows the row's
// description and not the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadValue& bad)
{
    return out << bad.what;
}

std::vector<BadValue> badValues()
{
    // Scripts that several rows share are prepared once and copied into each row.
    const std::vector<std::string> block = firstCommands("block", 9);
    const std::vector<std::string> hex = firstCommands("hex", 9);
    const std::vector<std::string> twenty = firstCommands("twenty", 9);
    const std::vector<std::string> sudoku = firstCommands("sudoku", 11);
    std::vector<std::string> sudokuContinue = sudokuToHome();
    // Taken before the next two commands are added, so it is the index of the tap on btn_rank. A
    // row with this storeAfter writes its bad file right before that tap, after the game's own
    // writes on the way to the home screen.
    const std::size_t atHome = sudokuContinue.size();
    sudokuContinue.push_back("tap HomeLayer/btn_rank");
    sudokuContinue.push_back("wait 1");
    // Goes from the home screen through the 9 x 9 button to the first level of the first page, for
    // the rows whose value is read on that way and not at the start.
    std::vector<std::string> sudokuSelect = sudokuToHome();
    for (const char* command : {"tap HomeLayer/btn_9g", "wait 0.6", "tap SelectLevelLayer/page1/#1", "wait 1.6"}) {
        sudokuSelect.emplace_back(command);
    }
    // Captures the number by value, because the returned function runs long after this one has
    // ended.
    const auto curType = [](int value) { return [value](const Store& s) { s.set("user_data_curtype", value); }; };
    // Many rows sit just past a limit, to catch a check that is off by one: Block cells go from 0
    // to 11, so 12 and -1 are tried; Hex cells go from -1 to 24, so 25 and -2. Others use the ends
    // of int, where arithmetic on an unchecked value would overflow. The gold rows accept at most
    // 1000 afterwards, though the log names 1000000000 as the limit, so clamping the bad value to
    // that limit would fail too.
    return {
        {"Block board cell above the piece types", "block", [](const Store& s) { s.set("user_lodata_game_3_4", 12); },
         block, "stored cell (3, 4) holds 12, not a piece; it is read as empty", 0, {"user_lodata_game_3_4", 0, 11}},
        {"Block board cell below empty", "block", [](const Store& s) { s.set("user_lodata_game_0_0", -1); }, block,
         "stored cell (0, 0) holds -1, not a piece", 0, {"user_lodata_game_0_0", 0, 11}},
        {"Block board cell far out", "block", [](const Store& s) { s.set("user_lodata_game_7_7", 2147483647); }, block,
         "stored cell (7, 7) holds 2147483647, not a piece", 0, {"user_lodata_game_7_7", 0, 11}},
        {"Block tray slot above the piece types", "block", [](const Store& s) { s.set("user_lodata_bottom_1", 99); },
         block, "stored tray slot 1 holds 99, not a piece", 0, {"user_lodata_bottom_1", 0, 11}},
        {"Block tray slot negative", "block", [](const Store& s) { s.set("user_lodata_bottom_2", -5); }, block,
         "stored tray slot 2 holds -5, not a piece", 0, {"user_lodata_bottom_2", 0, 11}},
        {"Block cell stored as text", "block", [](const Store& s) { s.setText("user_lodata_game_2_2", "5"); }, block,
         "\"user_lodata_game_2_2\" is stored as string, not int; using the default"},
        {"Hex board cell above the piece types", "hex",
         [](const Store& s) { storeHexGame(s); s.set("user_SIXdata_game_10", 25); }, hex,
         "stored cell 10 holds 25, not a piece type; reading it as empty", 0, {"user_SIXdata_game_10", -1, 24}},
        {"Hex board cell below empty", "hex", [](const Store& s) { storeHexGame(s); s.set("user_SIXdata_game_60", -2); },
         hex, "stored cell 60 holds -2, not a piece type", 0, {"user_SIXdata_game_60", -1, 24}},
        {"Hex tray slot above the piece types", "hex",
         [](const Store& s) { storeHexGame(s); s.set("user_SIXdata_bottom_2", 25); }, hex,
         "stored tray slot 2 holds 25, not a piece type", 0, {"user_SIXdata_bottom_2", -1, 24}},
        {"Hex tray slot far out", "hex",
         [](const Store& s) { storeHexGame(s); s.set("user_SIXdata_bottom_2", -2147483647); }, hex,
         "stored tray slot 2 holds -2147483647", 0, {"user_SIXdata_bottom_2", -1, 24}},
        {"Block last score below zero", "block", [](const Store& s) { s.set("usaer_data_last_scorelo", -50); }, block,
         "stored last score -50 is out of range", 0, {"usaer_data_last_scorelo", 0, kMaxScore}},
        {"Block best score at the int limit", "block",
         [](const Store& s) { s.set("user_data_best_scorelo", 2147483647); }, block,
         "stored best score 2147483647 is out of range", 0, {"user_data_best_scorelo", 0, kMaxScore}},
        {"Hex last score at the int limit", "hex",
         [](const Store& s) { storeHexGame(s); s.set("usaer_data_last_scoreSIX", 2147483647); }, hex,
         "stored last score 2147483647 is out of range", 0, {"usaer_data_last_scoreSIX", 0, kMaxScore}},
        {"Hex best score below zero", "hex", [](const Store& s) { s.set("user_data_best_scoreSIX", -7); }, hex,
         "stored best score -7 is out of range", 0, {"user_data_best_scoreSIX", 0, kMaxScore}},
        {"Block opening count at the int limit", "block",
         [](const Store& s) { s.set("user_data_game_countlo", 2147483647); }, block,
         "stored count 2147483647 is outside 0 ... 5", 0, {"user_data_game_countlo", 0, 5}},
        {"Sudoku launch count below zero", "sudoku", [](const Store& s) { s.set("user_data_game_count", -9); }, sudoku,
         "stored count -9 is outside 0 ... 3", 0, {"user_data_game_count", 0, 3}},
        {"Sudoku current kind 0", "sudoku", curType(0), sudoku, "the current level (kind 0, difficulty 1, level 1) does not exist"},
        {"Sudoku current kind 6", "sudoku", curType(6), sudoku, "the current level (kind 6, difficulty 1, level 1) does not exist"},
        {"Sudoku current difficulty 4", "sudoku", [](const Store& s) { s.set("user_data_curdiff", 4); }, sudoku,
         "the current level (kind 3, difficulty 4, level 1) does not exist"},
        {"Sudoku current level 31 of a 9 x 9 set", "sudoku", [](const Store& s) { s.set("user_data_curlid", 31); },
         sudoku, "the current level (kind 3, difficulty 1, level 31) does not exist"},
        {"Sudoku current level 0", "sudoku", [](const Store& s) { s.set("user_data_curlid", 0); }, sudoku,
         "the current level (kind 3, difficulty 1, level 0) does not exist"},
        {"Sudoku current level 61 of the 4 x 4 kind", "sudoku",
         [](const Store& s) { s.set("user_data_curtype", 1).set("user_data_curlid", 61); }, sudoku,
         "the current level (kind 1, difficulty 1, level 61) does not exist"},
        {"Sudoku saved board with keys outside the board", "sudoku",
         [](const Store& s) {
             // A 9 x 9 board has cells 0 to 80, so 81 is the first key past the end, -1 lies
             // before the start and "x" is no number. The log is searched only for the message
             // about 81.
             s.file("3_1_1data.plist", plist("<dict><key>81</key><integer>3</integer><key>-1</key><integer>3</integer>"
                                             "<key>x</key><integer>3</integer></dict>"));
         },
         sudoku, "key \"81\" is not a cell of the board, ignored"},
        // Cells 80 and 78 are empty in the first level of the standard set.
        {"Sudoku saved board with a number outside the board", "sudoku",
         [](const Store& s) { s.file("3_1_1data.plist", plist("<dict><key>80</key><integer>12</integer></dict>")); },
         sudoku, "3_1_1data.plist: cell 80 holds 12, not a number of the board, ignored"},
        {"Sudoku saved board with notes outside the board", "sudoku",
         [](const Store& s) {
             // Notes on this board are 1 to 9, so 0 and 10 miss the range by one on either side
             // and leave the cell without a usable note.
             s.file("3_1_1data.plist",
                    plist("<dict><key>78</key><array><integer>0</integer><integer>10</integer></array></dict>"));
         },
         sudoku, "3_1_1data.plist: cell 78 has no usable notes, ignored"},
        {"Sudoku saved board that is not XML", "sudoku", [](const Store& s) { s.file("3_1_1data.plist", "<dict><key>"); },
         sudoku, "3_1_1data.plist is malformed"},
        {"Sudoku last game of kind 9", "sudoku",
         [](const Store& s) {
             // The flag is stored together with the file, in the middle of the run. A file written
             // before the start would be replaced when the game opens a level.
             s.file("lastgame.plist", lastGame("<integer>9</integer>", "<integer>1</integer>", "<integer>1</integer>"))
                 .setBool("user_data_continue", true);
         },
         sudokuContinue, "lastgame.plist does not name a level (type 9, diff 1, level 1)", atHome},
        {"Sudoku last game of level 500", "sudoku",
         [](const Store& s) {
             // Kind and difficulty are valid here, so the level number alone has to be refused.
             s.file("lastgame.plist", lastGame("<integer>3</integer>", "<integer>1</integer>", "<integer>500</integer>"))
                 .setBool("user_data_continue", true);
         },
         sudokuContinue, "(type 3, diff 1, level 500)", atHome},
        {"Sudoku last game without numbers", "sudoku",
         [](const Store& s) {
             // The expected message shows how the wrong types read: the string and the array as 0,
             // but true as 1, which is why it says level 1.
             s.file("lastgame.plist", lastGame("<string>x</string>", "<array/>", "<true/>")).setBool("user_data_continue", true);
         },
         sudokuContinue, "lastgame.plist does not name a level (type 0, diff 0, level 1)", atHome},
        {"Sudoku last game that is not a dictionary", "sudoku",
         [](const Store& s) { s.file("lastgame.plist", plist("<array/>")).setBool("user_data_continue", true); }, sudokuContinue,
         "lastgame.plist does not name a level (type 0, diff 0, level 0)", atHome},
        {"Sudoku difficulty 7 of the standard set", "sudoku", [](const Store& s) { s.set("user_data_9g", 7); },
         sudokuSelect, "kind 3 has no difficulty 7 level 1; starting difficulty 1"},
        {"Sudoku gold below zero", "sudoku", [](const Store& s) { s.set("user_data_money", -100); }, sudoku,
         "UserData: stored \"user_data_money\" -100 is out of range (0 ... 1000000000); reading it as 30", 0,
         {"user_data_money", 0, 1000}},
        {"Sudoku gold at the int limit", "sudoku", [](const Store& s) { s.set("user_data_money", 2147483647); }, sudoku,
         "stored \"user_data_money\" 2147483647 is out of range", 0, {"user_data_money", 0, 1000}},
        {"Sudoku hints below zero", "sudoku", [](const Store& s) { s.set("user_data_tips", -3); }, sudoku,
         "UserData: stored \"user_data_tips\" -3 is out of range (0 ... 1000000000); reading it as 6", 0,
         {"user_data_tips", 0, 100}},
        {"Sudoku hints at the int limit", "sudoku", [](const Store& s) { s.set("user_data_tips", 2147483647); }, sudoku,
         "stored \"user_data_tips\" 2147483647 is out of range", 0, {"user_data_tips", 0, 100}},
        {"Sudoku level time below zero", "sudoku", [](const Store& s) { s.set("level_time_3_1_1", -50); }, sudoku,
         "stored \"level_time_3_1_1\" -50 is out of range", 0, {"level_time_3_1_1", 0, 86400}},
        {"Sudoku best time below zero", "sudoku", [](const Store& s) { s.set("best_time_3_1_1", -7); }, sudokuSelect,
         "stored \"best_time_3_1_1\" -7 is out of range"},
        {"Settings database that is not a database", "block",
         [](const Store& s) { s.file("settings.sqlite", std::string(4096, 'x')); }, block,
         "is not a usable database"},
        {"Twenty best score below zero", "twenty", [](const Store& s) { s.set("user_data_best_scoreZO", -40); },
         twenty, "GameData: stored best score -40 is out of range", 0, {"user_data_best_scoreZO", 0, kMaxScore}},
        {"Twenty best score at the int limit", "twenty",
         [](const Store& s) { s.set("user_data_best_scoreZO", 2147483647); }, twenty,
         "GameData: stored best score 2147483647 is out of range", 0, {"user_data_best_scoreZO", 0, kMaxScore}},
        {"Twenty score at the int limit", "twenty", [](const Store& s) { s.set("user_data_scoreZO", 2147483647); },
         twenty, "GameData: stored score 2147483647 is out of range", 0, {"user_data_scoreZO", 0, kMaxScore}},
    };
}

// The rows of the games this build has.
std::vector<BadValue> ofBuiltGames(std::vector<BadValue> rows)
{
    const std::vector<GameScript> built = gameScripts();
    // Keeps a row when at least one built game bears its name, so a build with fewer games runs
    // fewer tests instead of failing.
    std::erase_if(rows, [&built](const BadValue& row) {
        return std::none_of(built.begin(), built.end(), [&row](const GameScript& game) { return game.game == row.game; });
    });
    return rows;
}

// The lines of a `log` answer ({"ok":true,"lines":[...]}), one per line.
std::string logLines(const std::string& answer)
{
    rapidjson::Document document;
    document.Parse(answer.c_str());
    std::string lines;
    // An empty or unreadable answer does not parse to an object and yields no lines. The test then
    // fails on the missing message, with the log it did collect.
    if (document.IsObject() && document.HasMember("lines") && document["lines"].IsArray()) {
        for (const auto& line : document["lines"].GetArray()) {
            lines += std::string(line.GetString(), line.GetStringLength()) + "\n";
        }
    }
    return lines;
}

class BadStoredData : public ::testing::TestWithParam<BadValue> {};

// Plays one row from start to end: store the value, run the script while gathering the log, quit,
// then look at the folder. The stored values are checked after the process has finished, so writes
// made while quitting count as well.
TEST_P(BadStoredData, IsLoggedAndReadAsAbsent)
{
    const BadValue& bad = GetParam();
    // A fresh folder for each row keeps one row's values from reaching another. The driver's
    // standard error goes beside the data folder, not into it.
    tw::testing::TempFolder scratch;
    const DataFolder folder(scratch / "data");
    const Store store(folder.path());
    if (bad.storeAfter == 0) {
        bad.store(store);
    }
    DriverSession session(folder.path(), 3, scratch / "stderr.txt");
    ASSERT_TRUE(session.started());
    std::string log;
    for (std::size_t i = 0; i < bad.script.size(); ++i) {
        // The index equals the number of commands already run, so the value is written just before
        // command storeAfter. Zero was handled above, before the start. A storeAfter at or past
        // the script's length would never store anything.
        if (i == bad.storeAfter && i > 0) {
            bad.store(store);
        }
        const auto answer = session.run(bad.script[i]);
        // Stops the test here, since the next line reads the answer; a refused command, by
        // contrast, is noted and the run goes on.
        ASSERT_TRUE(answer.has_value()) << "no answer to " << bad.script[i];
        EXPECT_TRUE(answer->starts_with(R"({"ok":true)")) << "command " << i << ": " << bad.script[i] << " -> " << *answer;
        // The log is read as the run goes: it keeps a bounded number of lines.
        log += logLines(session.run("log").value_or(""));
    }
    // Only the presence of the text matters, so lines gathered more than once do no harm. The
    // failure message shows the last 3000 characters at most; the minimum keeps the start from
    // going below zero when the log is shorter.
    EXPECT_NE(log.find(bad.logged), std::string::npos)
        << "no line with: " << bad.logged << "\n" << log.substr(log.size() - std::min<std::size_t>(log.size(), 3000));
    // A crash or a hang while closing would show here: the command must be answered, the exit code
    // must be 0 and the folder must still pass its integrity check.
    EXPECT_EQ(session.run("quit").value_or(""), R"({"ok":true})");
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(folder.integrity(), "ok");
    if (bad.replaced.key != nullptr) {
        // Had the game left the bad value in place, it would still be found here and fail the
        // bounds: a Block cell holding 12 is above its high of 11.
        const std::optional<int> now = storedInt(folder.snapshot(), bad.replaced.key);
        ASSERT_TRUE(now.has_value()) << bad.replaced.key << " is not stored as an int any more";
        EXPECT_GE(*now, bad.replaced.low) << bad.replaced.key;
        EXPECT_LE(*now, bad.replaced.high) << bad.replaced.key;
    }
}

// Test names may hold only letters, digits and underscores, so "Hex tray slot far out" becomes
// "Hex_tray_slot_far_out". The cast is needed because isalnum is undefined for negative char
// values.
std::string caseName(const ::testing::TestParamInfo<BadValue>& info)
{
    std::string name;
    for (const char c : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, BadStoredData, ::testing::ValuesIn(ofBuiltGames(badValues())), caseName);

}  // namespace
}  // namespace reliability
