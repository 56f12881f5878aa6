// One judgement of a full 9 x 9 board: the answer file is read, parsed and compared cell by cell.
// Target: at most 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/SudokuMatrix.h"

namespace {

// Registers 18 names, from pic/9_1.png and pic/fill_9_1.png up to digit 9, all on one blank 77 x
// 77 texture, so the board finds its digit frames without loading an atlas.
void addFrames()
{
    tw::Texture* texture = tw::Texture::createWithSize("bench-frames", 77, 77);
    auto* cache = tw::SpriteFrameCache::getInstance();
    for (int digit = 1; digit <= 9; ++digit) {
        for (const char* pattern : {"pic/9_", "pic/fill_9_"}) {
            cache->addSpriteFrame(tw::SpriteFrame::createWithTexture(texture, tw::Rect(0, 0, 77, 77)),
                                  pattern + std::to_string(digit) + ".png");
        }
    }
}

void judgeFullBoard(benchmark::State& state)
{
    auto* files = tw::FileUtils::getInstance();
    // The paths and the frames have to be in place before the board is created, because it draws
    // on both.
    files->setResourceRoot(std::string(TW_SOURCE_DIR) + "/assets/res/");
    files->setSearchPaths({"sd/music", "sd/pic", "sd/ui", "sd"});
    addFrames();
    tw::RefPtr<SudokuMatrix> board = SudokuMatrix::create(nullptr, GAME_9G, 2, 17, true);
    // Fills in the whole board from the answer file. The check below makes sure that the loop
    // times a full, correct board and not a judgement that ends early.
    board->yijianguoguan();
    if (!board->isFilled() || !board->checkAnswers()) {
        state.SkipWithError("the board did not fill from its answer file");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->checkAnswers());
    }
}

} // namespace

BENCHMARK(judgeFullBoard)->Unit(benchmark::kMicrosecond);
