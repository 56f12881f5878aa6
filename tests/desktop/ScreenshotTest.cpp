// The offscreen renderer draws a fixed scene into a window shape other than the design's, and the
// picture must match the committed reference. To accept a deliberate change of the picture:
//   TW_UPDATE_REFERENCE=1 build/debug/bin/tw_desktop_tests --gtest_filter='Screenshot*'
// then look at tests/desktop/reference/test_scene.png before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestImages.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/FontCache.h"
#include "engine/backends/sdl/OffscreenCanvas.h"
#include "engine/backends/sdl/TtfFontMetrics.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace {

using namespace tw;

// Landscape, so the portrait design area gets bars left and right.
constexpr int kShotWidth = 1000;
constexpr int kShotHeight = 900;
const std::string kReference = std::string(TW_SOURCE_DIR) + "/tests/desktop/reference/test_scene.png";

// Hands the sprite back so that the caller can go on to turn, scale or tint it; the position is in
// the parent's own coordinates.
Sprite* placed(Node* parent, const std::string& file, const Vec2& at)
{
    Sprite* sprite = Sprite::create(file);
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

// The images are written into the folder before any node names them. The elements cover rotation,
// opacity, uneven scale, tint, nesting, atlas text, font text and clipping, so a change in one of
// these shows in the picture.
Scene* testScene(const std::string& folder)
{
    const std::string checker = sdl::testing::writeCheckerPng(folder + "/checker.png", 128, 128);
    const std::string quadrants = sdl::testing::writeQuadrantsPng(folder + "/quadrants.png", 64);
    const std::string digits = sdl::testing::writeCharMapPng(folder + "/digits.png", 10, 24);

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0xFA, 0xF6, 0xEE, 255)), -1);

    placed(scene, checker, {190, 1150})->setRotation(30.0f);
    Sprite* faded = placed(scene, checker, {560, 1150});
    faded->setOpacity(128);
    faded->setScale(1.5f, 0.75f);
    Sprite* tinted = placed(scene, quadrants, {375, 930});
    tinted->setColor(Color3B(255, 128, 0));
    tinted->setScale(2.0f);

    // Transforms nest: the child turns with its parent.
    Node* arm = Node::create();
    arm->setPosition(375, 700);
    arm->setRotation(45.0f);
    scene->addChild(arm);
    // The offset of 120 turns with the arm: at 45 degrees the sprite sits about 85 units from the
    // arm's origin on both axes (120 times 0.707).
    placed(arm, checker, {120, 0})->setScale(0.5f);
    arm->addChild(LayerColor::create(Color4B(0x2F, 0x6F, 0xDE, 255), 60, 60));

    // Cells of 24 by 24 starting at '0' must agree with the sheet written above for ten characters
    // at 24, or the glyphs would be cut from the wrong places.
    LabelAtlas* atlas = LabelAtlas::create("0123456789", digits, 24, 24, '0');
    atlas->setPosition(60, 480);
    atlas->setScale(1.5f);
    scene->addChild(atlas);

    Label* label = Label::createWithTTF("Tarnwick 2048", sdl::FontCache::kDefaultFaces[0], 64);
    label->setTextColor(Color4B(0x1F, 0x2A, 0x44, 255));
    label->setPosition(375, 330);
    scene->addChild(label);

    // A clipping panel shows only its own rectangle of a larger child.
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize({300, 120});
    panel->setClippingEnabled(true);
    panel->setPosition({225, 60});
    // Twice as wide and five times as high as the panel; unclipped, it would spread over the label
    // above.
    panel->addChild(LayerColor::create(Color4B(0xC8, 0x42, 0x3A, 255), 600, 600));
    scene->addChild(panel);
    return scene;
}

class Screenshot : public ::testing::Test {
protected:
    // The director and the font metrics are shared by the whole process, so both are put back, or
    // the next test would start with this scene and its text measures.
    void TearDown() override
    {
        Director::getInstance()->reset();
        FontMetrics::install(nullptr);
    }
};

TEST_F(Screenshot, TestSceneMatchesTheReference)
{
    // Installed before the backend is made and kept by keepFontMetrics, so the label is laid out
    // with the real face's measures.
    sdl::TtfFontMetrics::installGlobally();
    ASSERT_NE(sdl::TtfLibrary::acquire(), nullptr) << "the text would be measured by the approximation";
    HeadlessBackend::Options options;
    options.keepFontMetrics = true;
    HeadlessBackend backend(options);
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    director->runWithScene(testScene(sdl::testing::scratchFolder("screenshot")));
    backend.step();

    sdl::OffscreenCanvas canvas(kShotWidth, kShotHeight);
    canvas.render(director->drawList(), director->getWinSize());
    const sdl::RgbaImage shot = canvas.pixels();

    // Any value of the variable counts, even an empty one. The skip leaves the test here, so a run
    // that writes the reference is not reported as a passed comparison.
    if (std::getenv("TW_UPDATE_REFERENCE") != nullptr) {
        std::string error;
        ASSERT_TRUE(sdl::savePng(shot, kReference, error)) << error;
        GTEST_SKIP() << "wrote " << kReference;
    }
    std::string error;
    const auto reference = sdl::loadImage(kReference, error);
    ASSERT_TRUE(reference.has_value()) << kReference << ": " << error
                                       << " (TW_UPDATE_REFERENCE=1 writes it; see the top of this file)";
    const auto difference = sdl::testing::compareImages(shot, *reference, 24);
    ASSERT_TRUE(difference.sameSize);
    // The mean catches a slight drift over the whole picture, the share a small spot that is far
    // off: 0.005 of the 900,000 pixels is 4500.
    EXPECT_LT(difference.mean, 1.0);
    EXPECT_LT(difference.shareOff, 0.005);
    if (HasFailure()) {
        const std::string actual = (std::filesystem::temp_directory_path() / "test_scene.actual.png").string();
        sdl::savePng(shot, actual, error);
        ADD_FAILURE() << "the picture differs from " << kReference << "; this run's is in " << actual;
    }

    // The bars are black and the design area starts where show-all puts it.
    EXPECT_EQ(sdl::testing::pixelAt(shot, 10, kShotHeight / 2), Color4B::BLACK);
    EXPECT_EQ(sdl::testing::pixelAt(shot, kShotWidth - 10, kShotHeight / 2), Color4B::BLACK);
    // 900 / 1334 scales the 750 wide design to about 506 pixels, which leaves 494 for the bars and
    // 247 for the left one. The probe at x 250 is thus just inside the design, while 10 and 990
    // lie in the bars.
    const int left = static_cast<int>((kShotWidth - 750.0f * kShotHeight / 1334.0f) / 2.0f);
    EXPECT_EQ(sdl::testing::pixelAt(shot, left + 3, 3), (Color4B{0xFA, 0xF6, 0xEE, 255}));
}

// Needs no reference and no tolerance: both canvases draw the same list, so a differing byte can
// only come from the rendering itself.
TEST_F(Screenshot, TwoRendersOfTheSameFrameAreIdentical)
{
    HeadlessBackend backend(HeadlessBackend::Options{});
    Director* director = Director::getInstance();
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::SHOW_ALL);
    director->runWithScene(testScene(sdl::testing::scratchFolder("screenshot-twice")));
    backend.step();
    sdl::OffscreenCanvas first(kShotWidth, kShotHeight);
    sdl::OffscreenCanvas second(kShotWidth, kShotHeight);
    first.render(director->drawList(), director->getWinSize());
    second.render(director->drawList(), director->getWinSize());
    EXPECT_EQ(first.pixels().pixels, second.pixels().pixels);
}

}  // namespace
