/*
 * Turns fuzz text into Sudoku files in a private scratch folder and plays a 4, 6 and 9 board from
 * them. The constructor makes the folder and points the shared file lookup at it, so an instance
 * has to exist before any board is built. The two write methods fill in the files, play lets the
 * boards read and save them, and savedBoard returns what a board stored. The destructor deletes
 * the folder.
 */
#include "fuzz/SudokuBoards.h"

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameType.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "sudoku/core/BoardOwner.h"
#include "sudoku/core/LevelData.h"
#include "sudoku/core/SudokuBoard.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// One board size with its game type and its level folder under "sd"; size 6 goes with GAME_6G and
// "json_g6".
struct Size {
    int size;
    GameType kind;
    const char* directory;
};

constexpr Size kSizes[] = {{4, GAME_4G, "json_g4"}, {6, GAME_6G, "json_g6"}, {9, GAME_9G, "json_g9"}};

class IgnoringOwner : public BoardOwner {
public:
    void boardChanged() override {}
    void gameSuccess() override {}
};

// TW_FUZZ_SCRATCH (set by fuzz/smoke and fuzz/run) or the system's temporary folder.
std::string makeScratch()
{
    const char* chosen = std::getenv("TW_FUZZ_SCRATCH");
    const fs::path base = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
    fs::create_directories(base);
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string and
    // afterwards holds the real folder name. The slash is added because callers append names such
    // as "data/" directly.
    std::string pattern = (base / "tw-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    return pattern + "/";
}

void writeFile(const fs::path& path, std::string_view text)
{
    fs::create_directories(path.parent_path());
    // Truncating keeps the tail of a longer earlier input out of this one; the temporary stream
    // closes, and so flushes, before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

SudokuBoard* createBoard(const Size& size, BoardOwner* owner, bool fresh)
{
    // Size 9 is the default case, so a new entry in kSizes needs a case of its own or it gets the
    // nine-cell class.
    switch (size.size) {
    case 4:
        return SudokuMatrix4G::create(owner, size.kind, 1, 1, fresh);
    case 6:
        return SudokuMatrix6G::create(owner, size.kind, 1, 1, fresh);
    default:
        return SudokuMatrix::create(owner, size.kind, 1, 1, fresh);
    }
}

}  // namespace

SudokuBoards::SudokuBoards(const std::string& levels) : scratch_(makeScratch())
{
    quietLog();
    auto* files = tw::FileUtils::getInstance();
    files->setResourceRoot(levels.empty() ? scratch_ : levels);
    // The shipped layouts (the notes cell's) are found even when the root is the scratch folder.
    files->setSearchPaths({"sd/music", "sd/pic", "sd/ui", "sd", std::string(TW_SOURCE_DIR) + "/assets/res/sd/ui/"});
    // Has to stay the same "data/" folder that savedBoardPath builds, or savedBoard would look
    // where no board writes.
    files->setWritablePath(scratch_ + "data/");
    const std::string atlas = std::string(TW_FUZZ_RES_DIR) + "/sd/all_image.plist";
    if (fs::exists(atlas)) {
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    }
}

SudokuBoards::~SudokuBoards()
{
    // With an error code a failed removal is dropped instead of thrown, since an exception leaving
    // a destructor ends the process.
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
}

void SudokuBoards::writeLevel(std::string_view text) const
{
    for (const Size& size : kSizes) {
        const fs::path folder = fs::path(scratch_) / "sd" / size.directory;
        writeFile(folder / LevelData::fileName(size.kind, 1, 1, false), text);
        writeFile(folder / LevelData::fileName(size.kind, 1, 1, true), text);
    }
}

void SudokuBoards::writeSavedBoard(std::string_view text) const
{
    for (const Size& size : kSizes) {
        writeFile(savedBoardPath(size.kind), text);
    }
}

std::string SudokuBoards::savedBoard(int boardSize) const
{
    // A size outside the table and a file that cannot be opened both give an empty string.
    for (const Size& size : kSizes) {
        if (size.size == boardSize) {
            std::ifstream in(savedBoardPath(size.kind), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return {};
}

std::string SudokuBoards::savedBoardPath(GameType kind) const
{
    return scratch_ + "data/" + SudokuBoard::savedBoardFileName(kind, 1, 1);
}

void SudokuBoards::play(bool fresh, bool save) const
{
    IgnoringOwner owner;
    // A file read earlier must not come from the cache of resolved names.
    tw::FileUtils::getInstance()->purgeCachedEntries();
    for (const Size& size : kSizes) {
        SudokuBoard* board = createBoard(size, &owner, fresh);
        require(board != nullptr, "a board is built whatever its files hold");
        (void)board->tipFill();
        (void)board->checkAnswers();
        // Saved before the two calls below, so this write holds nothing that they change.
        if (save) {
            board->saveData(size.kind, 1, 1);
        }
        board->yijianguoguan();
        board->backAndForward(0);
    }
    // Drained while `owner` is still alive, because the boards were handed its address.
    tw::AutoreleasePool::getInstance().clear();
}

}  // namespace fuzz
