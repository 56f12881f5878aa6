// What a player sees of the board over its background, drawn with the built art by the software
// renderer: a notes cell takes the look of the empty cells beside it, tinted inside the selected
// row's bar and white outside the bars.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/core/Color4B.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/LayoutLoader.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "sudoku/screens/BgLayerController.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

// Frame, design resolution and canvas all use this size, so one design unit is one pixel and a
// design point can be looked up in the picture directly.
constexpr int kWidth = 750;
constexpr int kHeight = 1334;

// The boards have no owner to report to. The result can be null, which the level search skips and
// the test asserts against.
SudokuBoard* createBoard(GameType kind, int level)
{
    switch (kind) {
    case GAME_4G: return SudokuMatrix4G::create(nullptr, kind, 1, level, true);
    case GAME_6G: return SudokuMatrix6G::create(nullptr, kind, 1, level, true);
    default: return SudokuMatrix::create(nullptr, kind, 1, level, true);
    }
}

using Cell = std::pair<int, int>;

// The selected cell, a notes cell and an empty one in its row, and the same two off its row and
// column, on the first level of the kind that has them all empty.
struct Layout {
    int level = 0;
    Cell selected, rowNotes, rowEmpty, notes, empty;
};

// Tries levels 1 to 30 and takes the first selected cell that leaves two free cells in its row and
// two that share neither its row nor its column. With (0,1), (0,4), (0,6), (2,3) and (3,5) free,
// it selects (0,1), takes the next two as the row pair and the last two as the pair apart. A free
// cell that shares only the column is left out, as the column's bar could tint it.
std::optional<Layout> findLayout(GameType kind)
{
    for (int level = 1; level <= 30; ++level) {
        const SudokuBoard* board = createBoard(kind, level);
        if (board == nullptr) {
            continue;
        }
        std::vector<Cell> free;
        for (int row = 0; row < board->getSize(); ++row) {
            for (int col = 0; col < board->getSize(); ++col) {
                if (board->getCell(row, col) == nullptr) {
                    free.emplace_back(row, col);
                }
            }
        }
        for (const Cell& s : free) {
            std::vector<Cell> inRow, apart;
            for (const Cell& c : free) {
                if (c != s && c.first == s.first) {
                    inRow.push_back(c);
                } else if (c.first != s.first && c.second != s.second) {
                    apart.push_back(c);
                }
            }
            if (inRow.size() >= 2 && apart.size() >= 2) {
                return Layout{level, s, inRow[0], inRow[1], apart[0], apart[1]};
            }
        }
    }
    return std::nullopt;
}

struct Pixels {
    tw::sdl::RgbaImage image;
    // The colour at a design point (y up).
    tw::Color4B at(const tw::Vec2& point) const
    {
        const int x = static_cast<int>(point.x);
        // Image rows run from the top, so design y 0 is row 1333. Each pixel takes four bytes:
        // point (10, 0) starts at byte (1333 * 750 + 10) * 4 = 3999040. The point must lie on the
        // canvas.
        const int y = kHeight - 1 - static_cast<int>(point.y);
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x)) * 4;
        return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
    }
};

::testing::AssertionResult near(const tw::Color4B& a, const tw::Color4B& b)
{
    // The largest difference of the three channels decides and alpha is left out: 255 against 253
    // is still near, 255 against 252 is not.
    const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    if (most <= 2) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rgb(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") vs rgb("
                                         << int(b.r) << "," << int(b.g) << "," << int(b.b) << ")";
}

class BoardLookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tw::FileUtils::getInstance()->setWritablePath(data.path());
        sudoku_test::useResources(std::string(TW_RES_DIR) + "/");
        auto* view = tw::Director::getInstance()->getView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, tw::ResolutionPolicy::SHOW_ALL);
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("all_image.plist");
    }
    void TearDown() override
    {
        // The director, the sprite frames and the settings are shared by the whole process, so
        // they are cleared here to keep this test's scene and folder out of the next one.
        tw::Director::getInstance()->reset();
        tw::SpriteFrameCache::getInstance()->removeSpriteFrames();
        tw::Settings::reset();
    }
    tw::testing::TempFolder data;
};

TEST_F(BoardLookTest, ANotesCellLooksLikeTheEmptyCellsBesideIt)
{
    tw::sdl::OffscreenCanvas canvas(kWidth, kHeight);
    ASSERT_TRUE(canvas.valid());
    for (GameType kind : {GAME_9G, GAME_6G, GAME_4G}) {
        SCOPED_TRACE(kind);
        const std::optional<Layout> cells = findLayout(kind);
        ASSERT_TRUE(cells.has_value());

        tw::Node* root = tw::ui::LayoutLoader::createNode("BgLayer.csb");
        ASSERT_NE(root, nullptr);
        BgLayerController background;
        background.regLayer(root);
        background.initial();
        background.enter(kind);
        SudokuBoard* board = createBoard(kind, cells->level);
        ASSERT_NE(board, nullptr);
        // The board takes its place over the background before any touch, because touches and
        // colour samples are both converted through its position.
        board->setPosition(background.getBgPos(kind));
        root->addChild(board);
        tw::Scene* scene = tw::Scene::create();
        scene->addChild(root);
        tw::Director::getInstance()->runWithScene(scene);

        const auto touch = [&](Cell cell) {
            board->onTouch(board->convertToWorldSpace(board->getPosByIndex(cell.first, cell.second)));
        };
        // Both notes cells get the same notes, the lowest and the highest digit, so they differ
        // only in where they lie relative to the bars.
        for (const Cell& cell : {cells->rowNotes, cells->notes}) {
            touch(cell);
            board->fillInNumber(1, true);
            board->fillInNumber(board->getSize(), true);
        }
        // This touch has to come last: the bars follow the selection, and they must lie on this
        // cell's row when the frame is drawn.
        touch(cells->selected);
        // One frame is run after all the changes so that the draw list rendered next holds them.
        tw::Director::getInstance()->mainLoop(1.0f / 60.0f);
        canvas.render(tw::Director::getInstance()->drawList(), tw::Director::getInstance()->getWinSize());
        const Pixels shot{canvas.pixels()};

        // Low and left in the cell, where notes 1 and N leave it bare.
        const float inset = 0.3f * (board->getPosByIndex(0, 1).x - board->getPosByIndex(0, 0).x);
        // Notes cells and empty cells are sampled at the same offset from their centres, so their
        // colours can be compared directly.
        const auto colour = [&](Cell cell) {
            const tw::Vec2 centre = board->getPosByIndex(cell.first, cell.second);
            return shot.at(board->convertToWorldSpace({centre.x - inset, centre.y - inset}));
        };
        const tw::Color4B white{255, 255, 255, 255};
        EXPECT_TRUE(near(colour(cells->rowNotes), colour(cells->rowEmpty)));
        // If the bar were not drawn, the row's cells could both be white and the check above would
        // pass without showing anything.
        EXPECT_FALSE(near(colour(cells->rowEmpty), white)) << "the row bar shows";
        EXPECT_TRUE(near(colour(cells->notes), white));
        EXPECT_TRUE(near(colour(cells->empty), white));
        // Drops this kind's scene, so the next kind starts without it.
        tw::Director::getInstance()->reset();
    }
}

} // namespace
