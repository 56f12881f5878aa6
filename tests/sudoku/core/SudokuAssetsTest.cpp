// What the boards and cells assume of the built resource tree (assets/manifest.txt lists the
// frames and sounds themselves; tests/tools/assets checks them).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/TextAtlas.h"
#include "sudoku/core/NoteDigit.h"
#include "tests/sudoku/core/SudokuTestEnv.h"

namespace {

class SudokuAssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, and the test body is then not run, so an
        // unbuilt tree gives this one message instead of many.
        ASSERT_TRUE(std::filesystem::exists(std::string(TW_RES_DIR) + "/sd/all_image.plist"))
            << "build the resource tree (target assets) first";
        // The search paths have to be set first, because the plist is asked for by its bare name
        // and lies in sd.
        sudoku_test::useResources(std::string(TW_RES_DIR) + "/");
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("all_image.plist");
    }
    void TearDown() override { tw::SpriteFrameCache::getInstance()->removeSpriteFrames(); }
    tw::ScopedLogCapture logs;
};

TEST_F(SudokuAssetsTest, CellFramesOfOneSizeShareTheirSize)
{
    auto* cache = tw::SpriteFrameCache::getInstance();
    for (int size : {4, 6, 9}) {
        const std::string n = std::to_string(size);
        const tw::SpriteFrame* notes = cache->getSpriteFrameByName("pic/bg_num" + n + ".png");
        ASSERT_NE(notes, nullptr);
        // Digits run from 1 to the board size: for 6 that is pic/6_1.png to pic/6_6.png and the
        // same six for fill. All are held against the notes frame, so a cell keeps its size
        // whichever of these images it shows.
        for (const std::string& prefix : {"pic/" + n + "_", "pic/fill_" + n + "_"}) {
            for (int digit = 1; digit <= size; ++digit) {
                const tw::SpriteFrame* frame = cache->getSpriteFrameByName(prefix + std::to_string(digit) + ".png");
                ASSERT_NE(frame, nullptr);
                EXPECT_EQ(frame->getOriginalSize(), notes->getOriginalSize()) << prefix << digit;
            }
        }
        const tw::SpriteFrame* marker = cache->getSpriteFrameByName("pic/select_" + n + "g.png");
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getOriginalSize(), notes->getOriginalSize()) << n;
    }
}

TEST_F(SudokuAssetsTest, NoteDigitsDrawFromTheirAtlas)
{
    tw::Node* note = NoteDigit::create(7);
    ASSERT_NE(note, nullptr);
    auto* label = dynamic_cast<tw::ui::TextAtlas*>(note->getChildByName("num"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "7");
    EXPECT_FALSE(label->getCharMapFile().empty());
    // The capture is a fixture member and so runs from before SetUp. It would also hold a loader
    // message from building the note.
    EXPECT_FALSE(logs.contains("LayoutLoader"));
}

} // namespace
