// The Hex unit table: any text gives a table whose neighbours are cells of the board or -1, whose
// walks stay on the board, and a board layer built on it answers its line searches, fits and game
// over test without walking off the board or forever.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "hex/SixTetrisLayer.h"
#include "hex/SixUnitTable.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCells = SixBoardGeometry::kCellCount;
// 122 steps in one direction on a board of 61 cells: far more than any straight line has, so a
// walk that fails to stop at the edge shows up.
const std::vector<HeyDirector> kLongWalk(2 * kCells, HEY_DOWN_RIGHT);

std::string scratch;

// Holds for any table, however damaged. The loop starts at -1 and ends at 61, the first numbers
// outside the board on either side, so lookups from a place that is no cell are tried too. With
// 122 steps a walk may cover at most 123 cells, the start included.
void checkTable(const SixUnitTable& table)
{
    for (int cell = -1; cell <= kCells; ++cell) {
        for (int d = 0; d < kHeyDirectorCount; ++d) {
            const int next = table.neighbour(cell, static_cast<HeyDirector>(d));
            fuzz::require(next == -1 || SixBoardGeometry::isCell(next), "a neighbour is a cell or -1");
        }
        const std::vector<int> walked = table.walk(cell, kLongWalk);
        fuzz::require(walked.size() <= kLongWalk.size() + 1, "a walk takes at most one cell a step");
        for (int covered : walked) {
            fuzz::require(SixBoardGeometry::isCell(covered), "a walk stays on the board");
        }
    }
}

// Puts the same questions to a whole board layer, which loads its table from the file written just
// before; the caller must therefore write that file first.
void playLayer()
{
    SixTetrisLayer* layer = SixTetrisLayer::create();
    fuzz::require(layer != nullptr, "the board layer is built whatever the table holds");
    checkTable(layer->getUnitTable());
    for (int cell = 0; cell < kCells; ++cell) {
        for (int d = 0; d < kHeyDirectorCount; ++d) {
            for (int found : layer->dealDirectOcuppiedWithStartUnit(cell, static_cast<HeyDirector>(d))) {
                fuzz::require(SixBoardGeometry::isCell(found), "a line holds cells of the board");
            }
        }
        // Every tray piece is tried on every cell; the answer does not matter, only that following
        // the piece's steps through the fuzzed table ends properly.
        for (const auto& piece : layer->getTray()) {
            (void)layer->canThroughThree(piece.get(), cell);
        }
    }
    (void)layer->isGameOver();
    for (const auto& line : layer->getModel().fullLines()) {
        for (int found : line) {
            fuzz::require(SixBoardGeometry::isCell(found), "a full line holds cells of the board");
        }
    }
    // Releases the layer of this input, so that layers do not pile up over a long run.
    tw::AutoreleasePool::getInstance().clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    const char* chosen = std::getenv("TW_FUZZ_SCRATCH");
    scratch = (chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path()).string() + "/unit-table/";
    // Creates the scratch folder and its "data" subfolder in one call; the first receives the
    // table, the second is the writable folder.
    fs::create_directories(scratch + "data");
    auto* files = tw::FileUtils::getInstance();
    files->setWritablePath(scratch + "data");
    files->setResourceRoot(TW_FUZZ_RES_DIR);
    ResourceUtil::initLocal(GAME_NAME_HEXAGON);
    // The fuzzed table is found before the shipped one.
    files->addSearchPath(scratch, true);
    tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("6res/all_image.plist");
    tw::Director* director = tw::Director::getInstance();
    // Frame and design size are equal and fixed, so layouts do not vary from one run to the next.
    director->getView()->setFrameSize(750, 1334);
    director->getView()->setDesignResolutionSize(750, 1334, tw::ResolutionPolicy::SHOW_ALL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(fuzz::text(data, size));
    // The text is checked twice: here straight from memory, then through the file as the layer
    // loads it.
    SixUnitTable table;
    table.read(text);
    checkTable(table);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // playLayer reads it.
    std::ofstream(scratch + SixTetrisLayer::kUnitInfoFile, std::ios::binary | std::ios::trunc) << text;
    tw::FileUtils::getInstance()->purgeCachedEntries();
    playLayer();
    return 0;
}
