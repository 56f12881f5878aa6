/*
 * Builds the empty boards behind the play screen and shows the one that fits the level. The set-up
 * step looks the grid nodes up in the loaded layout and fills them once with cell and box-line
 * sprites. Entering with a board kind afterwards only switches visibility, so no sprite is made
 * again. The grid pointers are shared by all steps and stay null until the set-up has run or when
 * the layer is absent.
 */
#include "sudoku/screens/BgLayerController.h"

#include "engine/scene/Sprite.h"
#include "sudoku/screens/LayoutUtil.h"

namespace {

constexpr int kBehindGrid = -1;

} // namespace

void BgLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    m_grid9 = LayoutUtil::find<tw::Node>(m_layer, "bg_9g");
    m_grid6 = LayoutUtil::find<tw::Node>(m_layer, "bg_6g");
    m_grid4 = LayoutUtil::find<tw::Node>(m_layer, "bg_4g");
    m_overlayPg = LayoutUtil::find<tw::Node>(m_grid9, "bg_pg");
    m_overlayXg = LayoutUtil::find<tw::Node>(m_grid9, "bg_xg");

    // The 9 x 9 cells lie under the grid image, which leaves a window over each; the overlays of
    // the pg and xg sets come after them, still under the grid.
    addCells(m_grid9, "pic/bg_num9.png", 42.0f, 79.0f, 9, kBehindGrid);
    // Both overlays are children of the 9 x 9 grid, so hiding that grid hides them too.
    for (tw::Node* overlay : {m_overlayPg, m_overlayXg}) {
        if (overlay) {
            overlay->setLocalZOrder(kBehindGrid);
        }
    }
    // 6 x 6: boxes of 2 rows by 3 columns.
    addCells(m_grid6, "pic/bg_num6.png", 50.0f, 120.0f, 6, 0);
    // The lines sit where two boxes meet: rows 1 and 2 have centres at 170 and 290, so the first
    // horizontal line is at 230, and rows 3 and 4 at 410 and 530 give 470.
    addLine(m_grid6, "pic/line_c6.png", {351.5f, 351.5f}, 703.0f, true);
    addLine(m_grid6, "pic/line_r6.png", {351.5f, 230.0f}, 703.0f, false);
    addLine(m_grid6, "pic/line_r6.png", {351.5f, 470.0f}, 703.0f, false);
    // 4 x 4: boxes of 2 x 2.
    addCells(m_grid4, "pic/bg_num4.png", 82.0f, 179.0f, 4, 0);
    addLine(m_grid4, "pic/line_c4.png", {351.0f, 351.0f}, 702.0f, true);
    addLine(m_grid4, "pic/line_r4.png", {351.0f, 351.0f}, 702.0f, false);
}

// Origin is the centre of the first cell and pitch the step between centres: for the 9 x 9 grid
// the last centre is 42 + 8 * 79 = 674.
void BgLayerController::addCells(tw::Node* grid, const char* frame, float origin, float pitch, int size, int z)
{
    if (!grid) {
        return;
    }
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            if (tw::Sprite* cell = tw::Sprite::createWithSpriteFrameName(frame)) {
                cell->setPosition(origin + pitch * static_cast<float>(col), origin + pitch * static_cast<float>(row));
                grid->addChild(cell, z);
            }
        }
    }
}

void BgLayerController::addLine(tw::Node* grid, const char* frame, const tw::Vec2& at, float length, bool vertical)
{
    tw::Sprite* line = grid ? tw::Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!line) {
        return;
    }
    const tw::Size size = line->getContentSize();
    line->setPosition(at);
    // Only the long side is stretched, so the image keeps its thickness; an image 100 high gets
    // the factor 7.03 for a length of 703. The size test avoids a division by zero.
    if (vertical && size.height > 0.0f) {
        line->setScaleY(length / size.height);
    } else if (!vertical && size.width > 0.0f) {
        line->setScaleX(length / size.width);
    }
    grid->addChild(line);
}

void BgLayerController::enter(GameType kind)
{
    LayerController::enter();
    // This range test relies on GAME_4G being the lowest and GAME_XG the highest board kind.
    if (kind < GAME_4G || kind > GAME_XG) {
        return;
    }
    LayoutUtil::setVisible(m_grid4, kind == GAME_4G);
    LayoutUtil::setVisible(m_grid6, kind == GAME_6G);
    const bool nine = kind != GAME_4G && kind != GAME_6G;
    LayoutUtil::setVisible(m_grid9, nine);
    if (nine) {
        LayoutUtil::setVisible(m_overlayPg, kind == GAME_PG);
        LayoutUtil::setVisible(m_overlayXg, kind == GAME_XG);
    }
}

tw::Vec2 BgLayerController::getBgPos(GameType kind) const
{
    const tw::Node* grid = kind == GAME_4G ? m_grid4 : kind == GAME_6G ? m_grid6 : m_grid9;
    return grid ? grid->getPosition() : tw::Vec2::ZERO;
}
