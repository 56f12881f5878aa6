#include "sudoku/core/CellSprite.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Helper.h"
#include "sudoku/core/NoteDigit.h"
#include "sudoku/core/NumberSprite.h"
#include "sudoku/core/NumberSprite4G.h"
#include "sudoku/core/NumberSprite6G.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

using sudoku_test::SudokuTest;

// One row per board size. The create member hides the size's own class behind CellSprite*, so the
// loops need no branch per class.
struct SizeCase {
    const char* name;
    std::function<CellSprite*(int, bool)> create;
    const char *given3, *entered3, *notes, *marker;
    float scale;
    int lastNote;
    tw::Vec2 firstNote; // (x, H - y) of note 1
    tw::Vec2 lastNoteAt;
};

const SizeCase kSizes[] = {
    {"9 x 9", [](int n, bool e) -> CellSprite* { return NumberSprite::create(n, e); }, "pic/9_3.png",
     "pic/fill_9_3.png", "pic/bg_num9.png", "pic/select_9g.png", 0.7f, 9, {12, 15}, {54, 57}},
    {"6 x 6", [](int n, bool e) -> CellSprite* { return NumberSprite6G::create(n, e); }, "pic/6_3.png",
     "pic/fill_6_3.png", "pic/bg_num6.png", "pic/select_6g.png", 0.85f, 6, {25, 20}, {70, 80}},
    {"4 x 4", [](int n, bool e) -> CellSprite* { return NumberSprite4G::create(n, e); }, "pic/4_3.png",
     "pic/fill_4_3.png", "pic/bg_num4.png", "pic/select_4g.png", 1.5f, 4, {35, 35}, {100, 100}},
};

class CellSpriteTest : public SudokuTest {};

TEST_F(CellSpriteTest, FramesByNumberAndKind)
{
    for (const auto& size : kSizes) {
        const CellSprite* given = size.create(3, false);
        const CellSprite* entered = size.create(3, true);
        ASSERT_NE(given, nullptr) << size.name;
        ASSERT_NE(entered, nullptr) << size.name;
        EXPECT_EQ(given->getImageName(), size.given3) << size.name;
        EXPECT_EQ(entered->getImageName(), size.entered3) << size.name;
        EXPECT_EQ(entered->getNum(), 3);
        // 10 is the number of a notes cell, not a digit. Its frame must be the same whichever kind
        // flag is passed.
        for (bool asEntered : {false, true}) {
            const CellSprite* notes = size.create(10, asEntered);
            ASSERT_NE(notes, nullptr) << size.name;
            EXPECT_EQ(notes->getImageName(), size.notes) << size.name;
            EXPECT_EQ(notes->getNum(), 10);
            EXPECT_TRUE(notes->isNotesCell());
        }
    }
    EXPECT_EQ(NumberSprite::getImage(3, true), "pic/fill_9_3.png");
    EXPECT_EQ(NumberSprite6G::getImage(6, false), "pic/6_6.png");
    EXPECT_EQ(NumberSprite4G::getImage(1, true), "pic/fill_4_1.png");
}

TEST_F(CellSpriteTest, MissingFrameGivesNoSprite)
{
    tw::SpriteFrameCache::getInstance()->removeSpriteFrameByName("pic/fill_9_2.png");
    EXPECT_EQ(NumberSprite::create(2, true), nullptr);
    EXPECT_TRUE(logs.contains("pic/fill_9_2.png"));
    EXPECT_EQ(NumberSprite4G::create(5, false), nullptr);
    EXPECT_TRUE(logs.contains("pic/4_5.png"));
}

TEST_F(CellSpriteTest, MarkersAreTaggedChildrenAtTheCentre)
{
    for (const auto& size : kSizes) {
        CellSprite* cell = size.create(3, false);
        ASSERT_NE(cell, nullptr) << size.name;
        cell->tipSameNum();
        const tw::Node* marker = cell->getChildByTag(CellSprite::kMarkerTag);
        ASSERT_NE(marker, nullptr) << size.name;
        EXPECT_EQ(dynamic_cast<const tw::Sprite*>(marker)->getImageName(), size.marker);
        EXPECT_EQ(marker->getLocalZOrder(), 10);
        EXPECT_EQ(marker->getPosition(), tw::Vec2(sudoku_test::kFrameSide / 2, sudoku_test::kFrameSide / 2));
        // A second call adds a second marker instead of reusing the first, so whoever marks a cell
        // again has to clear the old marker beforehand.
        cell->tipSameNum();
        EXPECT_EQ(cell->getChildrenCount(), 2u);
        cell->removeChildByTag(CellSprite::kMarkerTag);
        cell->removeChildByTag(CellSprite::kMarkerTag);
        EXPECT_EQ(cell->getChildrenCount(), 0u);
    }
}

TEST_F(CellSpriteTest, NotePlacesFillTheCellRowByRow)
{
    for (const auto& size : kSizes) {
        CellSprite* cell = size.create(10, false);
        const float height = cell->getContentSize().height;
        // The table measures y down from the top edge, while node positions count up from the
        // bottom. With a height of 72, note 1 of the 9 x 9 cell is expected at (12, 57) and note 9
        // at (54, 15).
        const tw::Vec2 first{size.firstNote.x, height - size.firstNote.y};
        const tw::Vec2 last{size.lastNoteAt.x, height - size.lastNoteAt.y};
        EXPECT_EQ(CellSprite::notePosition(cell->look(), 1, height), first) << size.name;
        EXPECT_EQ(CellSprite::notePosition(cell->look(), size.lastNote, height), last) << size.name;

        // The last note goes in before note 1, so the checks below can tell order of entry from
        // sorted order.
        cell->addNote(size.lastNote);
        cell->addNote(1);
        ASSERT_EQ(cell->getChildrenCount(), 2u) << size.name;
        const tw::Node* note = cell->getChildren()[0];
        EXPECT_EQ(note->getTag(), size.lastNote);
        EXPECT_EQ(note->getPosition(), last);
        EXPECT_FLOAT_EQ(note->getScale(), size.scale);
        EXPECT_EQ(cell->noteDigits(), (std::vector<int>{size.lastNote, 1}));
    }
}

TEST_F(CellSpriteTest, NoteDigitShowsItsNumberInTheAtlasLabel)
{
    for (int digit = 1; digit <= 9; ++digit) {
        tw::Node* note = NoteDigit::create(digit);
        ASSERT_NE(note, nullptr);
        // The tag carries the digit, as it does for a note placed by addNote, while the visible
        // text sits in the child named num.
        EXPECT_EQ(note->getTag(), digit);
        EXPECT_EQ(tw::ui::Helper::textOf(note->getChildByName("num")), std::to_string(digit));
    }
}

TEST_F(CellSpriteTest, DroppingANoteRemovesEveryCopy)
{
    CellSprite* cell = NumberSprite::create(10, false);
    // 4 goes in twice, and a single dropNote call must leave no 4 behind while keeping the 2.
    for (int digit : {4, 2, 4}) {
        cell->addNote(digit);
    }
    EXPECT_NE(cell->findNote(4), nullptr);
    cell->dropNote(4);
    EXPECT_EQ(cell->noteDigits(), std::vector<int>{2});
    EXPECT_EQ(cell->findNote(4), nullptr);
}

} // namespace
