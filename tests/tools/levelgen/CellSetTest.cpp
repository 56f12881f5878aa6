/*
 * Checks that CellSet recognises a lone cell, finds its lowest and highest cell and hands out its
 * cells as bytes. The sets are built cell by cell with setOf.
 */
#include "tools/levelgen/CellSet.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace levelgen;

namespace {

CellSet setOf(std::initializer_list<int> cells) {
    CellSet set;
    for (int cell : cells) {
        set.add(cell);
    }
    return set;
}

} // namespace

// The set is two words: the cases sit on both sides of cell 64, where a borrow or a word choice
// that goes wrong shows.
TEST(CellSet, TellsOneCellAndFindsTheEndsAcrossTheWords) {
    struct Case {
        std::initializer_list<int> cells;
        bool single;
        int first;
        int last;
    };
    const Case cases[] = {
        {{0}, true, 0, 0},
        {{63}, true, 63, 63},
        {{64}, true, 64, 64},
        {{80}, true, 80, 80},
        {{127}, true, 127, 127},
        {{0, 1}, false, 0, 1},
        {{63, 64}, false, 63, 64},
        {{5, 80}, false, 5, 80},
        {{64, 65}, false, 64, 65},
        {{10, 20, 30}, false, 10, 30},
    };
    for (const Case& c : cases) {
        const CellSet set = setOf(c.cells);
        EXPECT_EQ(set.single(), c.single) << c.first << ".." << c.last;
        EXPECT_EQ(set.first(), c.first);
        EXPECT_EQ(set.last(), c.last);
    }
    // An empty set is not a single cell either; its first and last cell are not asked for.
    EXPECT_FALSE(CellSet{}.single());
}

TEST(CellSet, BytesHoldEightCellsEachInOrder) {
    const CellSet set = setOf({0, 7, 8, 63, 64, 71, 72, 80});
    // Cell c is bit c % 8 of byte c / 8: cells 0 and 7 make 0x01 | 0x80 = 0x81 in byte 0, and cell
    // 80 is bit 0 of byte 10, the last one read.
    const unsigned expected[] = {0x81, 0x01, 0, 0, 0, 0, 0, 0x80, 0x81, 0x01, 0x01};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(set.byte(i), expected[i]) << "byte " << i;
    }
}
