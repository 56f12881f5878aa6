/*
 * Keeps the piece shapes in one constant table and hands out views into it, a span of offsets or a
 * pointer to the image name. Both lookups go through shapeOf, so a type that is no piece gives an
 * empty result instead of reading past the table.
 */
#include "block/loShape.h"

#include <array>
#include <cstddef>

namespace {

struct Shape {
    std::array<tw::Vec2, 9> cells;
    // The unused entries of cells are zero and would read as extra cells at the reference point,
    // so count bounds every span handed out.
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

const Shape* shapeOf(TetrisType type)
{
    // Type 1 reads entry 0 and type 11 entry 10. The check comes first because type 0 would wrap
    // to a huge index.
    return isTetrisType(type) ? &kShapes[static_cast<std::size_t>(type - 1)] : nullptr;
}

} // namespace

std::span<const tw::Vec2> loShape::cellsOf(TetrisType type)
{
    const Shape* shape = shapeOf(type);
    if (!shape) {
        return {};
    }
    return {shape->cells.data(), shape->count};
}

const char* loShape::frameOf(TetrisType type)
{
    const Shape* shape = shapeOf(type);
    return shape ? shape->frame : "";
}
