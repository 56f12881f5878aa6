#include "block/loTetris.h"

#include <array>

#include "block/loArt.h"

namespace {

struct Shape {
    std::array<tw::Vec2, 9> cells;
    std::size_t count;
    const char* frame;
};

// Indexed by type - 1.
constexpr std::array<Shape, kTetrisTypeCount> kShapes{{
    {{{{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {1, -1}}}, 5, "10res/3.png"},
    {{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}, 4, "10res/1.png"},
    {{{{0, 0}}}, 1, "10res/7.png"},
    {{{{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}}}, 9, "10res/5.png"},
    {{{{0, 0}, {0, 1}, {1, 1}}}, 3, "10res/2.png"},
    {{{{0, 0}, {0, -1}, {0, 1}, {0, 2}}}, 4, "10res/4.png"},
    {{{{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}}}, 5, "10res/4.png"},
    {{{{0, 0}, {1, 0}, {-1, 0}}}, 3, "10res/5.png"},
    {{{{0, 0}, {1, 0}, {-1, 0}, {-1, 1}}}, 4, "10res/3.png"},
    {{{{0, 0}, {0, 1}}}, 2, "10res/7.png"},
    {{{{0, 0}, {1, 0}, {-1, 0}, {0, 1}}}, 4, "10res/6.png"},
}};

constexpr float kTrayScale = 0.45f;
constexpr float kTallTrayScale = 0.35f;
// Low pieces sit lower in their slot, the long bar moves out towards the tray's ends.
constexpr tw::Vec2 kLowOffset{0.0f, -20.0f};
constexpr tw::Vec2 kTallOffset{0.0f, -10.0f};
constexpr float kLongBarShift = 40.0f;

const Shape* shapeOf(TetrisType type)
{
    return isTetrisType(type) ? &kShapes[static_cast<std::size_t>(type - 1)] : nullptr;
}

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
        cell->setPosition(kPitchX * offset.x, kPitchY * offset.y);
        m_cellSprites.emplace_back(cell);
    }
    return true;
}

std::string loTetris::getStringByType(TetrisType type)
{
    const Shape* shape = shapeOf(type);
    return shape ? shape->frame : "";
}

std::span<const tw::Vec2> loTetris::offsetsOf(TetrisType type)
{
    const Shape* shape = shapeOf(type);
    if (!shape) {
        return {};
    }
    return {shape->cells.data(), shape->count};
}

float loTetris::trayScaleOf(TetrisType type)
{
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
        return {kLongBarShift * static_cast<float>(slot - 1), 0.0f};
    default:
        return {};
    }
}

void loTetris::setSmallTetrisScale(float scale)
{
    for (const tw::RefPtr<tw::Sprite>& cell : m_cellSprites) {
        cell->setScale(scale);
    }
}
