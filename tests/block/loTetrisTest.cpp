// The eleven shapes: offsets in list order, cell images, tray scale and offsets, and the cell
// sprites a piece carries.

#include <gtest/gtest.h>

#include <vector>

#include "block/loTetris.h"
#include "tests/block/BlockFixture.h"

namespace {

// One expected row. Cells are counted in whole cells from the piece's origin, so they can be
// negative. Their order is part of the expectation, because the lists are compared element by
// element and sprite k is matched to cell k. The three tray offsets belong to slots 0, 1 and 2.
struct ShapeCase {
    int type;
    std::vector<tw::Vec2> cells;
    const char* frame;
    float trayScale;
    tw::Vec2 trayOffsetLeft, trayOffsetMiddle, trayOffsetRight;
};

const std::vector<ShapeCase>& shapes()
{
    // A function-local static, built on the first call and returned by reference, so the loops
    // over the shapes read the same rows. Type 7, five cells wide, is the one row whose tray
    // offset changes with the slot: -40, 0 and 40 in x.
    static const std::vector<ShapeCase> table{
        {1, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {1, -1}}, "10res/3.png", 0.45f, {}, {}, {}},
        {2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "10res/1.png", 0.45f, {0, -20}, {0, -20}, {0, -20}},
        {3, {{0, 0}}, "10res/7.png", 0.45f, {}, {}, {}},
        {4, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}}, "10res/5.png", 0.45f, {}, {}, {}},
        {5, {{0, 0}, {0, 1}, {1, 1}}, "10res/2.png", 0.45f, {0, -20}, {0, -20}, {0, -20}},
        {6, {{0, 0}, {0, -1}, {0, 1}, {0, 2}}, "10res/4.png", 0.35f, {0, -10}, {0, -10}, {0, -10}},
        {7, {{0, 0}, {-1, 0}, {-2, 0}, {1, 0}, {2, 0}}, "10res/4.png", 0.45f, {-40, 0}, {}, {40, 0}},
        {8, {{0, 0}, {1, 0}, {-1, 0}}, "10res/5.png", 0.45f, {}, {}, {}},
        {9, {{0, 0}, {1, 0}, {-1, 0}, {-1, 1}}, "10res/3.png", 0.45f, {0, -20}, {0, -20}, {0, -20}},
        {10, {{0, 0}, {0, 1}}, "10res/7.png", 0.45f, {0, -20}, {0, -20}, {0, -20}},
        {11, {{0, 0}, {1, 0}, {-1, 0}, {0, 1}}, "10res/6.png", 0.45f, {0, -20}, {0, -20}, {0, -20}},
    };
    return table;
}

TEST(loTetrisShapes, EachTypeHasItsCellsImageAndTrayPlace)
{
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.type);
        const auto type = static_cast<TetrisType>(c.type);
        const std::span<const tw::Vec2> cells = loTetris::offsetsOf(type);
        // The span is copied into a vector because std::span has no equality operator.
        EXPECT_EQ(std::vector<tw::Vec2>(cells.begin(), cells.end()), c.cells);
        EXPECT_EQ(loTetris::getStringByType(type), c.frame);
        EXPECT_FLOAT_EQ(loTetris::trayScaleOf(type), c.trayScale);
        EXPECT_EQ(loTetris::trayOffsetOf(type, 0), c.trayOffsetLeft);
        EXPECT_EQ(loTetris::trayOffsetOf(type, 1), c.trayOffsetMiddle);
        EXPECT_EQ(loTetris::trayOffsetOf(type, 2), c.trayOffsetRight);
    }
}

TEST(loTetrisShapes, ValuesOutsideTheTypesHaveNoShapeOrImage)
{
    // 0 and 12 lie just outside the types 1 to 11, while -1 and 1000 lie further out. The lookups
    // must answer these with an empty list and an empty string.
    for (int value : {0, -1, 12, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(loTetris::offsetsOf(static_cast<TetrisType>(value)).empty());
        EXPECT_EQ(loTetris::getStringByType(static_cast<TetrisType>(value)), "");
    }
}

class loTetrisTest : public blocktest::BlockTest {};

TEST_F(loTetrisTest, APieceCarriesOneSpritePerCellOnTheBoardPitch)
{
    for (const ShapeCase& c : shapes()) {
        SCOPED_TRACE(c.type);
        loTetris* piece = loTetris::create(static_cast<TetrisType>(c.type));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getType(), c.type);
        EXPECT_EQ(piece->getCells(), c.cells);
        ASSERT_EQ(piece->getCellSprites().size(), c.cells.size());
        EXPECT_EQ(piece->getChildrenCount(), c.cells.size());
        // Sprite k sits at cell k times the pitch. For type 7 the cell {-2, 0} gives x = 91 * -2 =
        // -182; for type 6 the cell {0, 2} gives y = 90.6 * 2 = 181.2. The 89 by 89 sprite is a
        // little smaller than the pitch, which leaves 2 units between neighbours across and 1.6
        // up.
        for (std::size_t k = 0; k < c.cells.size(); ++k) {
            const tw::Sprite* cell = piece->getCellSprites()[k].get();
            EXPECT_EQ(cell->getParent(), piece);
            EXPECT_EQ(cell->getImageName(), c.frame);
            EXPECT_FLOAT_EQ(cell->getPositionX(), 91.0f * c.cells[k].x);
            EXPECT_FLOAT_EQ(cell->getPositionY(), 90.6f * c.cells[k].y);
            EXPECT_EQ(cell->getContentSize(), tw::Size(89, 89));
        }
        // The scale goes to the cell sprites and not to the piece, whose own scale stays 1.
        // Scaling the piece would also pull the cells closer together.
        piece->setSmallTetrisScale(0.8f);
        for (const tw::RefPtr<tw::Sprite>& cell : piece->getCellSprites()) {
            EXPECT_FLOAT_EQ(cell->getScale(), 0.8f);
        }
        EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
    }
}

TEST_F(loTetrisTest, AnUnknownTypeGivesAnEmptyPiece)
{
    // Even for 12, create must answer with a real piece that has no cells, not with null.
    loTetris* piece = loTetris::create(static_cast<TetrisType>(12));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->getCells().empty());
    EXPECT_EQ(piece->getChildrenCount(), 0u);
}

} // namespace
