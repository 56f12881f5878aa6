/*
 * Builds pieces from one static table with a row for each type: the steps between cells, the tray
 * offset and the image number. The static lookups all go through rowOf(), which falls back to the
 * single cell, while create() refuses an unknown type before it allocates. initWithType() then
 * walks the steps and lays one sprite per cell.
 */
#include "hex/SixMyShape.h"

#include <array>

#include "engine/core/Log.h"
#include "hex/SixSprites.h"

namespace {

struct ShapeRow {
    std::vector<HeyDirector> steps;
    tw::Vec2 trayOffset;
    int image; // the n of "6res/n_Light.png"
};

// The type's number is the row's index, so the rows must keep the order of ShapeType. Stored games
// hold these numbers as well, so reordering rows would change the pieces of a saved board. A row
// left out would still compile: the array fills up with empty rows whose image is 0.
const std::array<ShapeRow, kShapeTypeCount>& shapeTable()
{
    // The row of four shows its use: its middle lies one and a half cells right of its first cell,
    // which is 3 * h at tray size, so the piece is shifted by -3 * h = -58.5.
    constexpr float h = 19.5f; // a quarter cell pitch at the tray scale of 0.5
    static const std::array<ShapeRow, kShapeTypeCount> table = {{
        {{}, {0, 0}, 1},
        {{HEY_RIGHT, HEY_RIGHT, HEY_RIGHT}, {-3 * h, 0}, 2},
        {{HEY_DOWN_LEFT, HEY_DOWN_LEFT, HEY_DOWN_LEFT}, {h, 68}, 2},
        {{HEY_DOWN_RIGHT, HEY_DOWN_RIGHT, HEY_DOWN_RIGHT}, {-h, 68}, 2},
        {{HEY_RIGHT, HEY_DOWN_LEFT, HEY_LEFT}, {0, 34}, 3},
        {{HEY_LEFT, HEY_DOWN_RIGHT, HEY_RIGHT}, {0, 34}, 3},
        {{HEY_DOWN_LEFT, HEY_DOWN_RIGHT, HEY_UP_RIGHT}, {0, 34}, 3},
        {{HEY_RIGHT, HEY_DOWN_LEFT, HEY_DOWN_LEFT}, {0, 34}, 4},
        {{HEY_DOWN_RIGHT, HEY_LEFT, HEY_DOWN_LEFT}, {0, 34}, 4},
        {{HEY_DOWN_LEFT, HEY_LEFT, HEY_DOWN_RIGHT}, {h, 34}, 4},
        {{HEY_DOWN_LEFT, HEY_DOWN_LEFT, HEY_RIGHT}, {h, 34}, 4},
        {{HEY_DOWN_LEFT, HEY_RIGHT, HEY_DOWN_RIGHT}, {0, 34}, 5},
        {{HEY_RIGHT, HEY_DOWN_LEFT, HEY_DOWN_RIGHT}, {0, 34}, 5},
        {{HEY_DOWN_RIGHT, HEY_DOWN_RIGHT, HEY_LEFT}, {-h, 34}, 5},
        {{HEY_DOWN_RIGHT, HEY_RIGHT, HEY_DOWN_LEFT}, {-h, 34}, 5},
        {{HEY_DOWN_LEFT, HEY_RIGHT, HEY_RIGHT}, {-h, 34}, 6},
        {{HEY_UP_LEFT, HEY_RIGHT, HEY_RIGHT}, {-h, -34}, 6},
        {{HEY_DOWN_RIGHT, HEY_LEFT, HEY_LEFT}, {h, 34}, 6},
        {{HEY_UP_RIGHT, HEY_LEFT, HEY_LEFT}, {h, -34}, 6},
        {{HEY_RIGHT, HEY_DOWN_RIGHT, HEY_DOWN_LEFT}, {-h, 34}, 7},
        {{HEY_DOWN_RIGHT, HEY_DOWN_LEFT, HEY_LEFT}, {h, 34}, 7},
        {{HEY_DOWN_LEFT, HEY_LEFT, HEY_UP_LEFT}, {h, 0}, 7},
        {{HEY_LEFT, HEY_UP_LEFT, HEY_UP_RIGHT}, {h, -34}, 7},
        {{HEY_UP_LEFT, HEY_UP_RIGHT, HEY_RIGHT}, {-h, -34}, 7},
        {{HEY_UP_RIGHT, HEY_RIGHT, HEY_DOWN_RIGHT}, {-h, 0}, 7},
    }};
    return table;
}

const ShapeRow& rowOf(ShapeType type)
{
    // The fallback also keeps the index inside the table.
    return shapeTable()[static_cast<std::size_t>(isShapeType(type) ? type : SHAPE_SINGLE)];
}

// Types share images, so a frame name does not tell the type: types 1, 2 and 3 all give
// "6res/2_Light.png".
std::string frameName(ShapeType type, const char* shade)
{
    return "6res/" + std::to_string(rowOf(type).image) + "_" + shade + ".png";
}

} // namespace

SixMyShape* SixMyShape::create(ShapeType type)
{
    if (!isShapeType(type)) {
        tw::log("SixMyShape::create(): type %d is outside 0 ... 24", static_cast<int>(type));
        return nullptr;
    }
    auto* shape = new SixMyShape();
    return tw::createAutoreleased(shape, shape->initWithType(type));
}

bool SixMyShape::initWithType(ShapeType type)
{
    type_ = type;
    steps_ = stepsOf(type);
    const std::string frame = getStringByType(type);
    tw::Vec2 cell = tw::Vec2::ZERO;
    tw::Sprite* first = createFrameSprite(frame);
    first->setPosition(cell);
    addChild(first);
    for (HeyDirector step : steps_) {
        // Steps add up from the latest cell, not from the first. Type 4 goes right, down-left,
        // left: the second cell is beside the first, the third below and between these two, the
        // fourth to the left of the third, which makes a two-row block.
        cell += heyDirectorOffset(step);
        tw::Sprite* next = createFrameSprite(frame);
        next->setPosition(cell);
        addChild(next);
    }
    return true;
}

std::string SixMyShape::getStringByType(ShapeType type) { return frameName(type, "Light"); }

std::string SixMyShape::getStringDarkByType(ShapeType type) { return frameName(type, "Dark"); }

const std::vector<HeyDirector>& SixMyShape::stepsOf(ShapeType type) { return rowOf(type).steps; }

tw::Vec2 SixMyShape::trayOffsetOf(ShapeType type) { return rowOf(type).trayOffset; }
