#include "tests/reliability/GameScripts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "sudoku/core/LevelData.h"

namespace reliability {

namespace {

constexpr int kTagSudoku = 101;
constexpr int kTagBlock = 102;
constexpr int kTagTwenty = 103;
constexpr int kTagHex = 104;

// A dragged piece of the Block and Hex games floats this far above the finger.
constexpr float kDragLift = 150.0f;
// The tray slots of the Block and Hex games, where a drag picks a piece up.
constexpr std::array<float, 3> kTraySlotX = {175.0f, 375.0f, 575.0f};
constexpr float kTrayY = 210.0f;

std::string point(float x, float y)
{
    return std::to_string(static_cast<int>(std::lround(x))) + " " + std::to_string(static_cast<int>(std::lround(y)));
}

// Every so many moves the program goes to the background and back (the stores write then too).
void addMove(std::vector<std::string>& commands, int move, const std::string& action, const std::string& settle)
{
    commands.push_back(action);
    commands.push_back(settle);
    if (move % 10 == 9) {
        commands.push_back("background");
        commands.push_back("foreground");
    }
}

// A fixed walk over the n cells of a board that visits each of them (n and the step are coprime).
int walkCell(int move, int cells)
{
    return (move * 7 + 3) % cells;
}

// Twenty: a tap on a 5 x 5 tile merges the group under it and stores the score.
GameScript twenty()
{
    constexpr std::array<float, 5> columns = {92, 234, 376, 519, 661};
    constexpr std::array<float, 5> rows = {308, 453, 598, 743, 888};
    GameScript script{"twenty", openGame(kTagTwenty), "ZOTileMatrix",
                      {"tap btn_pause", "wait 2.5", "tap ZOPauseLayer/Panel/btn_home", "frames 60"}};
    for (int move = 0; move < 30; ++move) {
        const auto cell = static_cast<std::size_t>(walkCell(move, 25));
        addMove(script.commands, move, "touch " + point(columns[cell % 5], rows[cell / 5]), "frames 30");
    }
    return script;
}

// A drag from a tray slot to a board cell's centre; a piece that does not fit there goes back.
std::string dragToCell(int move, float cellX, float cellY)
{
    const float slot = kTraySlotX[static_cast<std::size_t>(move % 3)];
    return "drag " + point(slot, kTrayY) + " " + point(cellX, cellY - kDragLift) + " 8";
}

// Block: drops store the board, the tray and the score; leaving through the pause screen and
// opening the game again resumes the stored game.
GameScript block()
{
    GameScript script{"block", openGame(kTagBlock), "board",
                      {"tap pauseButton", "wait 2.5", "tap pause/home", "frames 60"}};
    const auto drop = [&script](int move) {
        const int cell = walkCell(move, 64);
        addMove(script.commands, move, dragToCell(move, 56.0f + 91.0f * static_cast<float>(cell % 8),
                                                  400.0f + 90.6f * static_cast<float>(cell / 8)),
                "frames 40");
    };
    for (int move = 0; move < 20; ++move) {
        drop(move);
    }
    script.commands.insert(script.commands.end(), script.leave.begin(), script.leave.end());
    script.commands.insert(script.commands.end(), {"tap #102", "frames 40"});
    for (int move = 20; move < 30; ++move) {
        drop(move);
    }
    return script;
}

// Hex: the centre of cell k of row r (rows of 5 ... 9 ... 5 cells from the top).
std::pair<float, float> hexCentre(int serial)
{
    constexpr std::array<int, 9> rowLengths = {5, 6, 7, 8, 9, 8, 7, 6, 5};
    int row = 0;
    while (serial >= rowLengths[static_cast<std::size_t>(row)]) {
        serial -= rowLengths[static_cast<std::size_t>(row++)];
    }
    const float shift = 39.0f * static_cast<float>(std::min(row, 8 - row));
    return {219.0f - shift + 78.0f * static_cast<float>(serial), 1039.0f - 68.0f * static_cast<float>(row)};
}

GameScript hex()
{
    GameScript script{"hex", openGame(kTagHex), "SixTetrisLayer", {"tap pause", "wait 2.5", "tap #2002", "frames 60"}};
    const auto drop = [&script](int move) {
        const auto [x, y] = hexCentre(walkCell(move, 61));
        addMove(script.commands, move, dragToCell(move, x, y), "wait 2");
    };
    for (int move = 0; move < 20; ++move) {
        drop(move);
    }
    script.commands.insert(script.commands.end(), script.leave.begin(), script.leave.end());
    script.commands.insert(script.commands.end(), {"tap #104", "frames 40"});
    for (int move = 20; move < 30; ++move) {
        drop(move);
    }
    return script;
}

// The centre of a cell of the 9 x 9 Sudoku board (row 0 at the bottom).
std::string sudokuCell(int row, int col)
{
    return point(375.0f - 358.0f + 42.0f + 79.0f * static_cast<float>(col), 392.0f + 79.0f * static_cast<float>(row));
}

std::string readShipped(const std::string& name)
{
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/assets/res/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cells of the first 9 x 9 level that hold no given, each with its answer.
ObjNumList openCellsOfTheFirstLevel()
{
    const ObjNumList puzzle = LevelData::parseLevelText(readShipped("sd/json_g9/9_0_1.json"));
    const auto given = [&puzzle](const ObjNum& cell) {
        return std::any_of(puzzle.begin(), puzzle.end(), [&cell](const tw::RefPtr<ObjNum>& record) {
            return record->row == cell.row && record->col == cell.col && record->num != 0;
        });
    };
    ObjNumList open;
    for (const auto& answer : LevelData::parseLevelText(readShipped("sd/json_g9/a9_0_1.json"))) {
        if (!given(*answer)) {
            open.push_back(answer);
        }
    }
    return open;
}

// Sudoku opens on the current level, after its slide-in and start banner.
std::vector<std::string> openSudoku()
{
    return {"frames 90", "tap #" + std::to_string(kTagSudoku), "wait 1.6"};
}

// Sudoku: numbers entered on the 9 x 9 board of the current level (every entry stores the level as
// in play); leaving through the pause screen saves the board file and the time, coming back writes
// the last-game file and restores the board.
GameScript sudoku()
{
    GameScript script{"sudoku", openSudoku(), "GameLayer",
                      {"tap GameLayer/btn_pause", "wait 2.5", "tap PauseLayer/btn_home", "wait 2"}};
    // Only open cells: a touch on a given selects nothing and the number after it stores nothing.
    const ObjNumList openCells = openCellsOfTheFirstLevel();
    for (int move = 0; move < 36; ++move) {
        const ObjNum& cell = *openCells[static_cast<std::size_t>(walkCell(move, static_cast<int>(openCells.size())))];
        addMove(script.commands, move, "touch " + sudokuCell(cell.row, cell.col),
                "tap GameLayer/Panel_9g/btn_" + std::to_string(move % 9 + 1));
        if (move % 12 == 11) {
            script.commands.insert(script.commands.end(), script.leave.begin(), script.leave.end());
            const std::vector<std::string> open = openSudoku();
            script.commands.insert(script.commands.end(), open.begin() + 1, open.end());
        }
    }
    return script;
}

}  // namespace

std::vector<std::string> openGame(int hubTag)
{
    return {"frames 90", "tap #" + std::to_string(hubTag), "frames 40"};
}

std::vector<std::string> firstCommands(const std::string& game, std::size_t count)
{
    for (const GameScript& script : gameScripts()) {
        if (script.game == game) {
            const auto end = std::min(script.commands.size(), count);
            return {script.commands.begin(), script.commands.begin() + static_cast<long>(end)};
        }
    }
    return {};
}

std::vector<std::string> sudokuToHome()
{
    std::vector<std::string> commands = openSudoku();
    for (const auto& answer : openCellsOfTheFirstLevel()) {
        commands.push_back("touch " + sudokuCell(answer->row, answer->col));
        commands.push_back("tap GameLayer/Panel_9g/btn_" + std::to_string(answer->num));
    }
    for (const char* command : {"wait 0.7", "tap OverLayer/btn_reselect", "wait 0.6", "tap SelectLevelLayer/btn_back",
                                "find HomeLayer"}) {
        commands.emplace_back(command);
    }
    return commands;
}

std::vector<GameScript> gameScripts()
{
    std::vector<GameScript> scripts;
#ifdef TW_HAVE_SUDOKU
    scripts.push_back(sudoku());
#endif
#ifdef TW_HAVE_BLOCK
    scripts.push_back(block());
#endif
#ifdef TW_HAVE_HEX
    scripts.push_back(hex());
#endif
#ifdef TW_HAVE_TWENTY
    scripts.push_back(twenty());
#endif
    return scripts;
}

}  // namespace reliability
