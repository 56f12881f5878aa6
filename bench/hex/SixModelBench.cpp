// The board model's drop (line search, clear, score) and the store's commit of a whole game, the
// two pieces of work every drop does before any sprite moves.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/EnumGameName.h"
#include "app/ResourceUtil.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"
#include "hex/SixBoardModel.h"
#include "hex/SixStoredGame.h"

namespace {

// Row 4 and the diagonals 0 ... 26 and 26 ... 56: cell 26 completes all three.
constexpr int kDrop = 26;
constexpr int kLines[] = {26, 27, 28, 29, 30, 31, 32, 33, 34, 0, 5, 11, 18, 35, 43, 50, 56};

SixUnitTable shippedTable()
{
    auto* files = tw::FileUtils::getInstance();
    files->setResourceRoot(TW_RES_DIR);
    files->setSearchPaths({});
    ResourceUtil::initLocal(GAME_NAME_HEXAGON);
    SixUnitTable table;
    table.read(files->getStringFromFile("unitInfo.json"));
    return table;
}

SixBoardModel threeLinesOneDropAway(const SixUnitTable& table)
{
    SixBoardModel::Cells cells;
    for (int cell = 0; cell < SixBoardModel::kCellCount; ++cell) {
        const bool filled = std::find(std::begin(kLines), std::end(kLines), cell) != std::end(kLines);
        cells[static_cast<std::size_t>(cell)] = filled && cell != kDrop ? 7 : -1;
    }
    return SixBoardModel(table, cells, {0, 4, 4}, 0);
}

void BM_ModelDropClearingThreeLines(benchmark::State& state)
{
    const SixBoardModel start = threeLinesOneDropAway(shippedTable());
    for (auto _ : state) {
        SixBoardModel model = start;
        benchmark::DoNotOptimize(model.drop(0, kDrop));
    }
}
BENCHMARK(BM_ModelDropClearingThreeLines)->Unit(benchmark::kMicrosecond);

void BM_StoreWholeGame(benchmark::State& state)
{
    const SixBoardModel model = threeLinesOneDropAway(shippedTable());
    tw::FileUtils::getInstance()->setWritablePath("/tmp/tw-hex-bench/");
    tw::Settings::reset();
    for (auto _ : state) {
        SixStoredGame::save(model);
    }
    tw::Settings::reset();
}
BENCHMARK(BM_StoreWholeGame)->Unit(benchmark::kMicrosecond);

} // namespace
