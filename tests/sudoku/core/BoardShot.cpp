// Draws a 9 x 9, a 6 x 6 and a 4 x 4 board with givens, entries, notes, the bars and the
// same-number markers over their grids, and writes one PNG of the phone frame per board, for
// looking at the art and the cell layout together:
//   tw_sudoku_board_shot OUTPUT_FOLDER
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/TtfFontMetrics.h"
#include "engine/core/Color4B.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "sudoku/core/SudokuMatrix.h"
#include "sudoku/core/SudokuMatrix4G.h"
#include "sudoku/core/SudokuMatrix6G.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Renders three boards in a played state, each over its grid art, and saves every picture as a
// PNG. main sets up the folders, font metrics, view and sprite frames, which must be in place
// before a sprite or board is created. For each board, shoot builds a scene, lets addGrid lay out
// the art, places the board at the same corner, has play fill it by touches and number input, and
// then runs one frame and renders it. A picture that cannot be written ends the run, and the exit
// code reports it.
constexpr float kWidth = 750.0f;
constexpr float kHeight = 1334.0f;
constexpr float kBoardY = 330.0f;

struct Grid {
    const char* frame;
    const char* faces; // the white faces of the 9 x 9 cells, under everything else of the grid
    const char* cell;
    // The centre of the first cell and the distance between centres, the same for both axes: on 9
    // x 9, column 8 lies at 42 + 79 * 8 = 674.
    float origin, pitch;
    int size;
    // Null for a grid without separate block lines. addGrid then stops after the cells and never
    // uses rowLine or rowLines.
    const char* columnLine;
    const char* rowLine;
    // Heights of the lines between blocks of rows. A 0 marks an unused place.
    float rowLines[2];
};

void addGrid(tw::Node& parent, const Grid& grid, const tw::Vec2& at)
{
    tw::Sprite* back = tw::Sprite::createWithSpriteFrameName(grid.frame);
    // With the anchor in the corner, `at` is the origin of both the art and the board, so the
    // cells of the two line up.
    back->setAnchorPoint({0, 0});
    back->setPosition(at);
    parent.addChild(back);
    if (grid.faces != nullptr) {
        tw::Sprite* faces = tw::Sprite::createWithSpriteFrameName(grid.faces);
        faces->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
        // The faces are at -2 and the cell pictures at -1, so the faces stay beneath them. The
        // lines are added later at the default order, above both.
        back->addChild(faces, -2);
    }
    for (int row = 0; row < grid.size; ++row) {
        for (int col = 0; col < grid.size; ++col) {
            tw::Sprite* cell = tw::Sprite::createWithSpriteFrameName(grid.cell);
            cell->setPosition(grid.origin + grid.pitch * static_cast<float>(col),
                              grid.origin + grid.pitch * static_cast<float>(row));
            back->addChild(cell, -1);
        }
    }
    if (grid.columnLine == nullptr) {
        return;
    }
    const float side = back->getContentSize().width;
    tw::Sprite* column = tw::Sprite::createWithSpriteFrameName(grid.columnLine);
    column->setPosition(side / 2, side / 2);
    // Stretches the line picture to the full side of the grid, whatever its own length. The width
    // serves as the side in both directions, so the frame has to be square.
    column->setScaleY(side / column->getContentSize().height);
    back->addChild(column);
    for (float y : grid.rowLines) {
        if (y == 0) {
            continue;
        }
        tw::Sprite* row = tw::Sprite::createWithSpriteFrameName(grid.rowLine);
        row->setPosition(side / 2, y);
        row->setScaleX(side / row->getContentSize().width);
        back->addChild(row);
    }
}

void touch(SudokuBoard& board, int row, int col)
{
    board.onTouch(board.convertToWorldSpace(board.getPosByIndex(row, col)));
}

// The first empty cells of the board, row by row.
std::vector<std::pair<int, int>> emptyCells(const SudokuBoard& board, std::size_t count)
{
    // Both loops check the count, so the search stops as soon as enough cells are found. A fuller
    // board gives a shorter list.
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < board.getSize() && cells.size() < count; ++row) {
        for (int col = 0; col < board.getSize() && cells.size() < count; ++col) {
            if (board.getCell(row, col) == nullptr) {
                cells.emplace_back(row, col);
            }
        }
    }
    return cells;
}

// Entries, a full notes cell, a partial one, then a touch on a given that has a twin entered.
void play(SudokuBoard& board)
{
    // The level must leave at least four cells empty, because the list is indexed up to 3 without
    // a check.
    const auto cells = emptyCells(board, 4);
    touch(board, cells[0].first, cells[0].second);
    board.tipFill();
    // Read straight after the hint, which must have filled the cell: the level needs an answer for
    // it.
    const int marked = board.getCell(cells[0].first, cells[0].second)->getNum();
    touch(board, cells[1].first, cells[1].second);
    for (int digit = 1; digit <= board.getSize(); ++digit) {
        board.fillInNumber(digit, true);
    }
    touch(board, cells[2].first, cells[2].second);
    board.fillInNumber(1, true);
    board.fillInNumber(board.getSize(), true);
    touch(board, cells[3].first, cells[3].second);
    // Enters a digit other than the hinted one, so this cell does not become one more twin of it.
    board.fillInNumber(marked == 1 ? 2 : 1, false);
    // Searches from the last row towards row 0 and stops at the first given with the hinted
    // number. If there is none, the fourth cell stays selected and the picture lacks those
    // markers.
    for (int row = board.getSize() - 1; row >= 0; --row) {
        for (int col = 0; col < board.getSize(); ++col) {
            const CellSprite* cell = board.getCell(row, col);
            if (cell != nullptr && !cell->isEditable() && cell->getNum() == marked) {
                touch(board, row, col);
                return;
            }
        }
    }
}

bool shoot(tw::sdl::OffscreenCanvas& canvas, SudokuBoard* board, const Grid& grid, const std::string& path)
{
    tw::Scene* scene = tw::Scene::create();
    scene->addChild(tw::LayerColor::create(tw::Color4B(0xFA, 0xF6, 0xEE, 0xFF), kWidth, kHeight));
    // Serves only to measure the frame. addGrid creates the sprite that is shown.
    tw::Sprite* back = tw::Sprite::createWithSpriteFrameName(grid.frame);
    // Rounded down to a whole pixel, since an odd difference would put the art on a half: 35 / 2
    // gives 17, not 17.5.
    const tw::Vec2 at{std::floor((kWidth - back->getContentSize().width) / 2), kBoardY};
    addGrid(*scene, grid, at);
    board->setPosition(at);
    // Added after the grid, so the numbers and markers are drawn over the art.
    scene->addChild(board);
    play(*board);
    auto* director = tw::Director::getInstance();
    // The first board has to start the director. The later ones replace the scene that is already
    // running.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    // The draw list is read only after this step, which runs with the new scene already handed to
    // the director.
    director->mainLoop(1.0f / 60.0f);
    canvas.render(director->drawList(), director->getWinSize());
    std::string error;
    if (!canvas.savePng(path, error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = std::string(argv[1]) + "/";
    // Keeps anything the boards store out of a real save folder. It is declared first in main's
    // set-up so that it outlives the drawing.
    tw::testing::TempFolder data;
    auto* files = tw::FileUtils::getInstance();
    files->setWritablePath(data.path());
    files->setResourceRoot(std::string(TW_RES_DIR) + "/");
    files->setSearchPaths({"sd/music", "sd/pic", "sd/ui", "sd"});
    tw::sdl::TtfFontMetrics::installGlobally();
    // Frame and design size are equal, so one design unit is one pixel and nothing is scaled.
    tw::Director::getInstance()->getView()->setFrameSize(kWidth, kHeight);
    tw::Director::getInstance()->getView()->setDesignResolutionSize(kWidth, kHeight, tw::ResolutionPolicy::SHOW_ALL);
    tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("all_image.plist");

    const Grid nine{"pic/bg_9g.png", "pic/faces_9g.png", "pic/bg_num9.png", 42, 79, 9, nullptr, nullptr, {0, 0}};
    // The lines lie midway between cell centres: rows 1 and 2 are at 170 and 290, which gives 230,
    // and rows 3 and 4 at 410 and 530, which gives 470.
    const Grid six{"pic/bg_6g.png", nullptr, "pic/bg_num6.png", 50, 120, 6, "pic/line_c6.png", "pic/line_r6.png", {230, 470}};
    // One line is enough for two blocks of rows: the centres 261 and 440 have their middle at
    // 350.5, placed at 351.
    const Grid four{"pic/bg_4g.png", nullptr, "pic/bg_num4.png", 82, 179, 4, "pic/line_c4.png", "pic/line_r4.png", {351, 0}};
    // Half the phone frame: at full size the software renderer of SDL 2.26 crashes on some quads
    // of these boards (reported to the owner of the backend).
    tw::sdl::OffscreenCanvas canvas(static_cast<int>(kWidth), static_cast<int>(kHeight));
    // The chain stops at the first failure, so the boards after it are not drawn. The boards get
    // no owner and start fresh, without reading a saved game.
    const bool ok =
        canvas.valid() &&
        shoot(canvas, SudokuMatrix::create(nullptr, GAME_9G, 1, 8, true), nine, out + "board9.png") &&
        shoot(canvas, SudokuMatrix6G::create(nullptr, GAME_6G, 1, 1, true), six, out + "board6.png") &&
        shoot(canvas, SudokuMatrix4G::create(nullptr, GAME_4G, 1, 8, true), four, out + "board4.png");
    return ok ? 0 : 1;
}
