// The 25 pieces: their cells and images, the factory's refusal of other types, and where each
// piece lands from cells near the edges of the board.

#include "hex/SixMyShape.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::HexFixture;

// Holds the piece factory to a hand-written table, then the board's fit test to footprints worked
// out by the test helpers. Pieces come from SixMyShape::create() with an int cast to ShapeType,
// which lets the loops pass numbers beyond the valid types too. The first two tests need only the
// piece and its static functions. The last one calls open() first, because it puts its questions
// to the board layer.
class SixMyShapeTest : public HexFixture {};

TEST_F(SixMyShapeTest, CellsAndImagesOfEveryType)
{
    // Cells are offsets from the piece's first cell, in child order. Cells side by side are 78
    // apart; the next row is 68 away and shifted by half a cell, 39. So {-39, -68}, {-78, -136},
    // {-117, -204} in type 2 is a straight bar running down-left.
    struct Case {
        int type;
        std::vector<tw::Vec2> cells;
        // One number names both images: 3 stands for 6res/3_Light.png and 6res/3_Dark.png.
        int image;
    };
    const std::vector<Case> cases = {
        {0, {{0, 0}}, 1},
        {1, {{0, 0}, {78, 0}, {156, 0}, {234, 0}}, 2},
        {2, {{0, 0}, {-39, -68}, {-78, -136}, {-117, -204}}, 2},
        {3, {{0, 0}, {39, -68}, {78, -136}, {117, -204}}, 2},
        {4, {{0, 0}, {78, 0}, {39, -68}, {-39, -68}}, 3},
        {5, {{0, 0}, {-78, 0}, {-39, -68}, {39, -68}}, 3},
        {6, {{0, 0}, {-39, -68}, {0, -136}, {39, -68}}, 3},
        {7, {{0, 0}, {78, 0}, {39, -68}, {0, -136}}, 4},
        {8, {{0, 0}, {39, -68}, {-39, -68}, {-78, -136}}, 4},
        {9, {{0, 0}, {-39, -68}, {-117, -68}, {-78, -136}}, 4},
        {10, {{0, 0}, {-39, -68}, {-78, -136}, {0, -136}}, 4},
        {11, {{0, 0}, {-39, -68}, {39, -68}, {78, -136}}, 5},
        {12, {{0, 0}, {78, 0}, {39, -68}, {78, -136}}, 5},
        {13, {{0, 0}, {39, -68}, {78, -136}, {0, -136}}, 5},
        {14, {{0, 0}, {39, -68}, {117, -68}, {78, -136}}, 5},
        {15, {{0, 0}, {-39, -68}, {39, -68}, {117, -68}}, 6},
        {16, {{0, 0}, {-39, 68}, {39, 68}, {117, 68}}, 6},
        {17, {{0, 0}, {39, -68}, {-39, -68}, {-117, -68}}, 6},
        {18, {{0, 0}, {39, 68}, {-39, 68}, {-117, 68}}, 6},
        {19, {{0, 0}, {78, 0}, {117, -68}, {78, -136}}, 7},
        {20, {{0, 0}, {39, -68}, {0, -136}, {-78, -136}}, 7},
        {21, {{0, 0}, {-39, -68}, {-117, -68}, {-156, 0}}, 7},
        {22, {{0, 0}, {-78, 0}, {-117, 68}, {-78, 136}}, 7},
        {23, {{0, 0}, {-39, 68}, {0, 136}, {78, 136}}, 7},
        {24, {{0, 0}, {39, 68}, {117, 68}, {156, 0}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SixMyShape* piece = SixMyShape::create(static_cast<ShapeType>(c.type));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getType(), c.type);
        EXPECT_EQ(piece->getCellCount(), static_cast<int>(c.cells.size()));
        const std::string light = "6res/" + std::to_string(c.image) + "_Light.png";
        EXPECT_EQ(SixMyShape::getStringByType(static_cast<ShapeType>(c.type)), light);
        EXPECT_EQ(SixMyShape::getStringDarkByType(static_cast<ShapeType>(c.type)),
                  "6res/" + std::to_string(c.image) + "_Dark.png");
        // Must stop the test on a mismatch, since the loop below indexes the children by the
        // table's count.
        ASSERT_EQ(piece->getChildrenCount(), c.cells.size());
        for (std::size_t i = 0; i < c.cells.size(); ++i) {
            // The cast gives null for a child that is not a sprite, so it is asserted before use.
            const auto* sprite = dynamic_cast<const tw::Sprite*>(piece->getChildren()[i]);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getPosition(), c.cells[i]) << "cell " << i;
            EXPECT_EQ(sprite->getImageName(), light);
            EXPECT_EQ(sprite->getContentSize(), tw::Size(80, 92));
        }
    }
}

TEST_F(SixMyShapeTest, OtherTypesAreRefused)
{
    // -1 and 25 lie just outside either end of 0 ... 24.
    for (int type : {-1, 25, 1000}) {
        tw::ScopedLogCapture log;
        EXPECT_EQ(SixMyShape::create(static_cast<ShapeType>(type)), nullptr) << type;
        EXPECT_TRUE(log.contains("SixMyShape::create(): type " + std::to_string(type) + " is outside 0 ... 24"));
        // Unlike create(), the name functions still answer: they fall back to image 1, the one
        // type 0 uses.
        EXPECT_EQ(SixMyShape::getStringByType(static_cast<ShapeType>(type)), "6res/1_Light.png");
        EXPECT_EQ(SixMyShape::getStringDarkByType(static_cast<ShapeType>(type)), "6res/1_Dark.png");
        EXPECT_TRUE(SixMyShape::stepsOf(static_cast<ShapeType>(type)).empty());
    }
}

// Every piece from the corners, edges and centre of an empty board: it fits exactly where all
// its cells, laid out by their offsets, are board cells.
TEST_F(SixMyShapeTest, FootprintsNearTheEdges)
{
    open();
    // 0, 4, 26, 34, 56 and 60 are the six corners, 30 is the centre, and 5, 10 and 50 lie on the
    // edges between corners.
    const std::vector<int> starts = {0, 4, 5, 10, 26, 30, 34, 50, 56, 60};
    for (int type = 0; type < kShapeTypeCount; ++type) {
        SixMyShape* piece = SixMyShape::create(static_cast<ShapeType>(type));
        for (int start : starts) {
            SCOPED_TRACE("type " + std::to_string(type) + " at " + std::to_string(start));
            // Holds no value when a cell falls off the board. The bar of type 1 covers 0, 1, 2, 3
            // from cell 0, but has no footprint from cell 4, the end of its row.
            const auto expected = hextest::footprint(static_cast<ShapeType>(type), start);
            EXPECT_EQ(board()->canThroughThree(piece, start), expected.has_value());
            // Only an existing footprint can be dereferenced; the walk by steps must then reach
            // the same cells as the offsets do.
            if (expected) {
                EXPECT_EQ(board()->getUnitTable().walk(start, piece->getSteps()), *expected);
            }
        }
    }
}

} // namespace
