/*
 * Checks how scene nodes get from resource files to draw commands: image headers and atlas strings
 * are parsed, atlases fill the frame cache, and sprites and labels turn the result into sizes,
 * texture rectangles and quads. The header and string tests need no fixture, while the SpriteTest
 * cases write their own files and go through the singleton caches and the Director. What is drawn
 * is read from the draw list after frames(1) has run a frame. Failure cases look for a log line,
 * so a capture has to be open before the call under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FontMetrics.h"
#include "engine/scene/GeometryStrings.h"
#include "engine/scene/ImageHeader.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/EngineFixture.h"

namespace tw {
namespace {

using testing::EngineTest;
using testing::pngHeader;

std::optional<ImageDimensions> dimensionsOf(const std::string& bytes)
{
    // The size travels with the pointer because the headers contain zero bytes, so no terminator
    // could mark the end.
    return readImageDimensions(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// JPEG stores the height before the width, both big-endian: 0x012c is 300 and 0x0258 is 600. The
// byte strings are built with explicit lengths, as the first zero byte would otherwise end them.
TEST(ImageHeaderTest, ReadsPngAndJpegSizesAndRejectsTheRest)
{
    // A JPEG with an APP0 segment before its baseline frame header (SOF0).
    const std::string jpeg("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x11\x08\x01\x2c\x02\x58", 17);
    // The cut-short cases end inside the needed fields: 20 bytes of PNG hold the signature, the
    // chunk header and the width but not the height, and 12 bytes of the JPEG stop after the frame
    // header's length, ahead of its dimensions.
    struct Case {
        const char* name;
        std::string bytes;
        int width;  // 0: not an image
        int height;
    } cases[] = {
        {"png", pngHeader(750, 1334), 750, 1334},
        {"jpeg", jpeg, 600, 300},
        {"progressive jpeg", std::string("\xff\xd8\xff\xc2\x00\x11\x08\x00\x10\x00\x20", 11), 32, 16},
        {"png cut short", pngHeader(10, 10).substr(0, 20), 0, 0},
        {"jpeg cut short", jpeg.substr(0, 12), 0, 0},
        {"jpeg scan before a frame", std::string("\xff\xd8\xff\xda\x00\x02", 6), 0, 0},
        {"zero-sized png", pngHeader(0, 10), 0, 0},
        {"text", "not an image at all", 0, 0},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        auto dimensions = dimensionsOf(c.bytes);
        // A width of 0 marks an input to be rejected, and the checks below are skipped because
        // there is no value to dereference.
        if (c.width == 0) {
            EXPECT_FALSE(dimensions) << c.name;
            continue;
        }
        ASSERT_TRUE(dimensions) << c.name;
        EXPECT_EQ(dimensions->width, c.width) << c.name;
        EXPECT_EQ(dimensions->height, c.height) << c.name;
    }
}

// A rectangle needs exactly two pairs of two numbers with balanced braces. Spaces, fractions and
// signs are accepted, while a missing or extra number, letters or an empty string give no value at
// all instead of a partly filled one.
TEST(GeometryStringsTest, ParsesAtlasStrings)
{
    EXPECT_EQ(rectFromString("{{2,3},{40,50}}"), (Rect{2, 3, 40, 50}));
    EXPECT_EQ(rectFromString("{ {2.5, -3}, {40, 50} }"), (Rect{2.5f, -3, 40, 50}));
    EXPECT_EQ(pointFromString("{-1.5,2}"), (Vec2{-1.5f, 2}));
    EXPECT_EQ(sizeFromString("{64,32}"), (Size{64, 32}));
    for (const char* bad : {"", "{1,2", "{{1,2},{3}}", "{a,b}", "{1,2}}", "{{1,2},{3,4,5}}"}) {
        EXPECT_FALSE(rectFromString(bad)) << bad;
    }
    EXPECT_FALSE(pointFromString("{1,2,3}"));
}

class SpriteTest : public EngineTest {
protected:
    // An atlas of two frames: "a.png" untrimmed, "b.png" trimmed with an offset.
    std::string writeAtlas(const std::string& plistName, const std::string& imageName)
    {
        // The image goes into atlas/, but the plist below names it without that folder. The raw
        // string is closed and reopened to insert the name.
        writeImage("atlas/" + imageName, 128, 64);
        folder.write("atlas/" + plistName, R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{32,32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{32,32}</string>
    </dict>
    <key>b.png</key>
    <dict>
      <key>frame</key><string>{{32,0},{20,10}}</string>
      <key>offset</key><string>{2,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{30,20}</string>
    </dict>
    <key>broken.png</key>
    <dict>
      <key>frame</key><string>{{nope}}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>)" + imageName + R"(</string>
  </dict>
</dict>
</plist>
)");
        // The same path serves later to ask whether the atlas is loaded and to remove its frames.
        return "atlas/" + plistName;
    }
};

TEST_F(SpriteTest, ASpriteFromAFileTakesTheImageSize)
{
    Sprite* sprite = Sprite::create(writeImage("hub.png", 120, 80));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{120, 80}));
    EXPECT_EQ(sprite->getImageName(), "hub.png");
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    // Cutting a 20 x 30 piece out of the 120 x 80 image also changes the content size, so layout
    // follows the piece and not the file.
    sprite->setTextureRect({10, 10, 20, 30});
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 30}));
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveALogLineAndNull)
{
    folder.write("fake.png", "this is no png");
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. They delay each
        // create call until the loop has opened its capture.
        Sprite* (*make)();
        const char* logged;
    } cases[] = {
        {"missing file", [] { return Sprite::create("nowhere.png"); }, "\"nowhere.png\""},
        {"not an image", [] { return Sprite::create("fake.png"); }, "is not a PNG or JPEG image"},
        {"missing frame", [] { return Sprite::createWithSpriteFrameName("pic/none.png"); }, "missing resource: sprite frame \"pic/none.png\""},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, "the frame is null"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps a line logged by an earlier case from satisfying this one.
        ScopedLogCapture capture;
        EXPECT_EQ(c.make(), nullptr) << c.name;
        EXPECT_TRUE(capture.contains(c.logged)) << c.name;
    }
}

TEST_F(SpriteTest, AtlasFramesCarryRectRotationOffsetAndOriginalSize)
{
    // Opened before loading, because the malformed entry is reported while the atlas is read. That
    // entry is skipped without giving up the good frames.
    ScopedLogCapture capture;
    std::string plist = writeAtlas("ui.plist", "ui.png");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist);
    EXPECT_TRUE(capture.contains("frame \"broken.png\" of atlas \"atlas/ui.plist\" is malformed"));
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    // The rectangle stays 20 x 10 as the plist has it; the swap of the sides for a rotated frame
    // shows up in the draw command.
    EXPECT_EQ(b->getRect(), (Rect{32, 0, 20, 10}));
    EXPECT_TRUE(b->isRotated());
    EXPECT_EQ(b->getOffset(), (Vec2{2, -1}));
    EXPECT_EQ(b->getOriginalSize(), (Size{30, 20}));
    EXPECT_EQ(b->getTexture()->getPixelsWide(), 128);

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{30, 20}));
    // The trimmed piece is centred in the original size and then shifted: (30 - 20) / 2 + 2 = 7
    // and (20 - 10) / 2 - 1 = 4.
    EXPECT_EQ(sprite->getOffsetPosition(), (Vec2{7, 4}));
}

TEST_F(SpriteTest, RemovingAnAtlasRemovesItsFramesOnly)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(writeAtlas("ui.plist", "ui.png"));
    // This frame is added by hand and belongs to no atlas, so it has to outlive the removal below.
    cache->addSpriteFrame(SpriteFrame::create(writeImage("own.png", 8, 8), {0, 0, 8, 8}), "own");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("atlas/ui.plist"));
    cache->removeSpriteFramesFromFile("atlas/ui.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("own"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("atlas/ui.plist"));
}

// Each file fails at a different stage: it is not found, it yields no frames dictionary, or it
// names an image that does not exist. In none of these cases may the cache report the atlas as
// loaded or keep a frame.
TEST_F(SpriteTest, BrokenAtlasesAddNothingAndSayWhy)
{
    folder.write("atlas/garbage.plist", "<plist><dict><key>frames</key>");
    folder.write("atlas/noimage.plist", R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict>
</dict></plist>)");
    struct Case {
        const char* plist;
        const char* logged;
    } cases[] = {
        {"atlas/missing.plist", "missing resource: atlas \"atlas/missing.plist\"; search paths: "},
        {"atlas/garbage.plist", "has no \"frames\" dictionary"},
        {"atlas/noimage.plist", "missing resource: image \"gone.png\""},
    };
    for (const Case& c : cases) {
        ScopedLogCapture capture;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.plist);
        EXPECT_TRUE(capture.contains(c.logged)) << c.plist;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(c.plist));
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->size(), 0u);
}

TEST_F(SpriteTest, ReplacingTheFrameChangesWhatIsDrawn)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writeAtlas("ui.plist", "ui.png"));
    Scene* scene = runScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    frames(1);
    // A reference into the draw list, so it is checked before frames(1) draws anew.
    const DrawCommand& before = Director::getInstance()->drawList().commands().at(0);
    EXPECT_EQ(before.sourceRect, (Rect{0, 0, 32, 32}));
    // With the anchor in the middle, a 32 x 32 sprite at (100, 100) reaches from 100 - 16 = 84 to
    // 100 + 16 = 116.
    EXPECT_EQ(before.corners[0], (Vec2{84, 84}));
    EXPECT_EQ(before.corners[2], (Vec2{116, 116}));

    EXPECT_TRUE(sprite->setSpriteFrame("b.png"));
    // An unknown name returns false and leaves the current frame in place, which the name check
    // after it confirms.
    EXPECT_FALSE(sprite->setSpriteFrame("unknown.png"));
    EXPECT_EQ(sprite->getImageName(), "b.png");
    frames(1);
    const DrawCommand& after = Director::getInstance()->drawList().commands().at(0);
    EXPECT_TRUE(after.sourceRotated);
    EXPECT_EQ(after.sourceRect, (Rect{32, 0, 10, 20}));  // stored turned: height and width swapped
    // The 30 x 20 content box starts at (100 - 15, 100 - 10) = (85, 90), and the trimmed piece
    // sits (7, 4) inside it.
    EXPECT_EQ(after.corners[0], (Vec2{85 + 7, 90 + 4}));
}

TEST_F(SpriteTest, TextureCacheDropsOnlyTexturesNobodyUses)
{
    Sprite* kept = Sprite::create(writeImage("kept.png", 4, 4));
    // Without this retain the sprite would die with the pool like the other one, and the cleanup
    // would take its texture too.
    kept->retain();
    Sprite::create(writeImage("dropped.png", 4, 4));
    TextureCache* cache = TextureCache::getInstance();
    // Asking again for a loaded image returns the texture already in the cache, not a second copy.
    EXPECT_EQ(cache->addImage("kept.png"), kept->getTexture());
    frames(1);  // the unused sprite dies with the pool
    // Has to follow the frame above, since the dropped sprite holds its texture until the pool
    // lets go of it.
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("dropped.png"), nullptr);
    kept->release();
}

TEST_F(SpriteTest, LabelAtlasDrawsGlyphsByCharacterAndSkipsUnknownOnes)
{
    // Ten digits of 10 x 20 in two rows of five, starting at '0'.
    LabelAtlas* label = LabelAtlas::create("", writeImage("digits.png", 50, 40), 10, 20, '0');
    ASSERT_NE(label, nullptr);
    // The cell index is the character minus '0', with index % 5 as column and index / 5 as row:
    // '5' is column 0 of row 1, hence (0, 20). ':' is index 10, one past the last cell, and '/'
    // lies one before the first.
    struct Case {
        unsigned char c;
        bool present;
        Rect rect;
    } cases[] = {
        {'0', true, {0, 0, 10, 20}}, {'4', true, {40, 0, 10, 20}}, {'5', true, {0, 20, 10, 20}},
        {'9', true, {40, 20, 10, 20}}, {':', false, {}}, {'/', false, {}}, {0xff, false, {}},
    };
    for (const Case& c : cases) {
        Rect rect;
        EXPECT_EQ(label->glyphRect(c.c, rect), c.present) << c.c;
        if (c.present) {
            EXPECT_EQ(rect, c.rect) << c.c;
        }
    }
    Scene* scene = runScene();
    label->setString("1x9");
    scene->addChild(label);
    frames(1);
    // The unknown x keeps its slot, so the width is 3 * 10 = 30, yet only 1 and 9 give quads.
    EXPECT_EQ(label->getContentSize(), (Size{30, 20}));
    EXPECT_EQ(Director::getInstance()->drawList().count(DrawCommand::Kind::TEXTURED_QUAD), 2u);
}

// One capture serves both calls because their messages differ. The digits image exists, so the
// second null comes from the item width of 0.
TEST_F(SpriteTest, LabelAtlasRefusesAMissingMapOrABadItemSize)
{
    std::string digits = writeImage("digits.png", 50, 40);
    ScopedLogCapture capture;
    EXPECT_EQ(LabelAtlas::create("1", "none.png", 10, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", digits, 0, 20, '0'), nullptr);
    EXPECT_TRUE(capture.contains("missing resource: image \"none.png\""));
    EXPECT_TRUE(capture.contains("bad item size 0 x 20"));
}

TEST_F(SpriteTest, LabelSizeComesFromTheMetricsOrTheDimensions)
{
    // Four letters of text and no real font, so the expected sizes rest on fixed ratios: 0.6 of
    // the font size per character and 1.2 per line.
    folder.write("font.ttf", "font");
    // Width counts characters, not bytes: the two Chinese characters take 6 bytes in UTF-8 but
    // measure 2 * 0.6 * 20 = 24. Two lines give 2 * 1.2 * 20 = 48 in height. Dimensions that are
    // given replace the measured size.
    struct Case {
        const char* text;
        Size dimensions;
        Size expected;
    } cases[] = {
        {"Sudoku", Size::ZERO, {6 * 0.6f * 20, 1.2f * 20}},
        {"两行\nab", Size::ZERO, {2 * 0.6f * 20, 2 * 1.2f * 20}},
        {"", Size::ZERO, Size::ZERO},
        {"boxed", {200, 50}, {200, 50}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, "font.ttf", 20, c.dimensions);
        EXPECT_NEAR(label->getContentSize().width, c.expected.width, 1e-3f) << c.text;
        EXPECT_NEAR(label->getContentSize().height, c.expected.height, 1e-3f) << c.text;
    }
    Label* label = Label::createWithTTF("ab", "font.ttf", 10);
    // A text change must measure the label again: 4 * 0.6 * 10 = 24.
    label->setString("abcd");
    EXPECT_NEAR(label->getContentSize().width, 24.0f, 1e-3f);
    EXPECT_FALSE(label->getFontPath().empty());
}

// Unlike a sprite, which is null when its image is missing, a label without its font is still
// created and drawn.
TEST_F(SpriteTest, ALabelWithAMissingFontLogsAndStillDraws)
{
    ScopedLogCapture capture;
    Label* label = Label::createWithTTF("hi", "fonts/missing.ttf", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(capture.contains("missing resource: font \"fonts/missing.ttf\""));
    label->setTextColor(Color4B{255, 0, 0, 255});
    label->setOpacity(128);
    runScene()->addChild(label);
    frames(1);
    const auto& commands = Director::getInstance()->drawList().commands();
    // Ends the test on an empty list, where commands[0] would read out of range.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::TEXT);
    EXPECT_EQ(commands[0].text, "hi");
    // Opacity scales the alpha of the text colour, 255 * 128 / 255 = 128, and leaves the other
    // channels alone.
    EXPECT_EQ(commands[0].color, (Color4B{255, 0, 0, 128}));
}

}  // namespace
}  // namespace tw
