/*
 * Builds a piece as a node with one child sprite for each cell offset, and supplies the scale and
 * shift its type takes in the tray. m_cells and m_cellSprites are filled in the same order, so
 * equal indexes mean the same cell.
 */
#include "block/loTetris.h"

#include "block/loArt.h"
#include "block/loShape.h"

namespace {

constexpr float kTrayScale = 0.45f;
constexpr float kTallTrayScale = 0.35f;
// Low pieces sit lower in their slot, the long bar moves out towards the tray's ends.
constexpr tw::Vec2 kLowOffset{0.0f, -20.0f};
constexpr tw::Vec2 kTallOffset{0.0f, -10.0f};
constexpr float kLongBarShift = 40.0f;

} // namespace

loTetris* loTetris::create(TetrisType type)
{
    auto* piece = new loTetris();
    return tw::createAutoreleased(piece, piece->initWithType(type));
}

bool loTetris::initWithType(TetrisType type)
{
    m_type = type;
    const std::span<const tw::Vec2> offsets = offsetsOf(type);
    m_cells.assign(offsets.begin(), offsets.end());
    const std::string frame = getStringByType(type);
    for (const tw::Vec2& offset : m_cells) {
        tw::Sprite* cell = loArt::frame(frame, loArt::kCell);
        addChild(cell);
        // Offset (-1, 1) puts the sprite at (-91, 90.6) from the node's origin.
        cell->setPosition(kPitchX * offset.x, kPitchY * offset.y);
        m_cellSprites.emplace_back(cell);
    }
    return true;
}

std::string loTetris::getStringByType(TetrisType type) { return loShape::frameOf(type); }

std::span<const tw::Vec2> loTetris::offsetsOf(TetrisType type) { return loShape::cellsOf(type); }

float loTetris::trayScaleOf(TetrisType type)
{
    // Four cells at a pitch of 90.6 span about 362, which 0.35 brings down to 127 where 0.45 would
    // leave 163.
    return type == TETRIS_BAR4_VERTICAL ? kTallTrayScale : kTrayScale;
}

tw::Vec2 loTetris::trayOffsetOf(TetrisType type, int slot)
{
    switch (type) {
    case TETRIS_BAR4_VERTICAL:
        return kTallOffset;
    case TETRIS_SQUARE:
    case TETRIS_SMALL_CORNER:
    case TETRIS_HOOK:
    case TETRIS_PAIR_VERTICAL:
    case TETRIS_TEE:
        return kLowOffset;
    case TETRIS_BAR5_HORIZONTAL:
        // Slots 0, 1 and 2 give -40, 0 and 40.
        return {kLongBarShift * static_cast<float>(slot - 1), 0.0f};
    default:
        return {};
    }
}

void loTetris::setSmallTetrisScale(float scale)
{
    // Positions stay on the pitch, so only the gaps change. This scale is separate from the
    // node's, and a piece sent home needs both set back.
    for (const tw::RefPtr<tw::Sprite>& cell : m_cellSprites) {
        cell->setScale(scale);
    }
}
