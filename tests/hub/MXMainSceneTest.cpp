#include "hub/MXMainScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UserData.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionScene.h"
#include "sudoku/screens/SoundManager.h"
#include "tests/hub/HubFixture.h"

namespace {

// A one-frame atlas, as the Block and Hex games ship theirs.
std::string atlas(const std::string& frameName)
{
    // One unrotated 8 x 8 frame without offset, which fills the 8 x 8 image written beside it. The
    // metadata names that image, so the file must be called all_image.png.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict><key>" + frameName + "</key><dict>"
           "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict></dict>"
           "<key>metadata</key><dict><key>textureFileName</key><string>all_image.png</string></dict>"
           "</dict></plist>\n";
}

class MXMainSceneTest : public hubtest::HubFixture {
protected:
    // Resets the director and builds a new hub, which can be used at once without running a frame.
    // The assert leaves only this helper, not the test that called it.
    void showHub()
    {
        tw::Director::getInstance()->reset();
        tw::Director::getInstance()->runWithScene(MXMainScene::createScene());
        hub = dynamic_cast<MXMainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(hub, nullptr);
    }

    tw::ui::Button* button(int tag) const { return dynamic_cast<tw::ui::Button*>(hub->getChildByTag(tag)); }

    // Runs a frame after the event, so a scene queued by the touch is already in place on return.
    // Tests that need the state before the swap call handleTouch() directly.
    static void touch(tw::EventTouch::EventCode code, const tw::Vec2& at)
    {
        tw::Director::getInstance()->handleTouch(code, 0, at);
        runFrames(1);
    }

    // The first search path, relative to the resource root.
    std::string firstSearchPath() const
    {
        const auto& paths = tw::FileUtils::getInstance()->getSearchPaths();
        // Cuts off as many characters as the resource root has, so the path must start with that
        // root; what remains is, for example, "sd/music/".
        return paths.empty() ? "" : paths.front().substr(res.path().size());
    }

    // Not an owning pointer: it is valid only while the scene made by showHub() is alive.
    MXMainScene* hub = nullptr;
};

TEST_F(MXMainSceneTest, ChildrenOnPhoneAndTabletFrames)
{
    struct Child {
        std::string image;  // empty for the keyboard's pieces
        const char* kind;
        int tag;
        int z;
        float xFraction;
        float yFraction;
    };
    // Listed in the order the hub holds them and compared by index. Positions are fractions of the
    // window, so one list serves both frames: the Sudoku button is at y = 0.60 * 1334 = 800.4 on
    // each, but at x = 375 on the first and 500.25 on the second.
    const std::vector<Child> children = {
        {"mxbg_main.jpg", "Sprite", tw::Node::INVALID_TAG, -10, 0.5f, 0.5f},
        {"MXLOGO1.png", "Sprite", tw::Node::INVALID_TAG, 0, 0.5f, 0.82f},
        {"btn_shudu.png", "Button", 101, 0, 0.5f, 0.60f},
        {"btn_1010.png", "Button", 102, 0, 0.5f, 0.45f},
        {"btn_20.png", "Button", 103, 0, 0.5f, 0.30f},
        {"btn_lbx.png", "Button", 104, 0, 0.5f, 0.15f},
        {"", "FocusRing", tw::Node::INVALID_TAG, 10, 0.0f, 0.0f},
        {"", "Label", tw::Node::INVALID_TAG, 10, 0.5f, 0.05f},
    };
    for (const tw::Size frame : {tw::Size(750, 1334), tw::Size(1536, 2048)}) {
        // The frame has to be set before the hub is built, since the expected positions come from
        // the window size it gives.
        setFrame(frame.width, frame.height);
        showHub();
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        ASSERT_EQ(hub->getChildrenCount(), children.size()) << frame.width;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const tw::Node* node = hub->getChildren()[i];
            const Child& expected = children[i];
            SCOPED_TRACE(std::string(expected.kind) + " " + expected.image + " on " + std::to_string(frame.width));
            EXPECT_EQ(node->getKind(), expected.kind);
            EXPECT_EQ(node->getTag(), expected.tag);
            EXPECT_EQ(node->getLocalZOrder(), expected.z);
            EXPECT_NEAR(node->getPositionX(), expected.xFraction * win.width, 1e-3f);
            EXPECT_NEAR(node->getPositionY(), expected.yFraction * win.height, 1e-3f);
            if (const auto* sprite = dynamic_cast<const tw::Sprite*>(node)) {
                EXPECT_EQ(sprite->getImageName(), expected.image);
            }
        }
        // The 375 x 667 background covers the window exactly.
        const tw::Node* background = hub->getChildren().front();
        // The axes scale separately. The first frame gives 2 for both; the second gives 1000.5 /
        // 375 = 2.668 across and 2 upwards.
        EXPECT_NEAR(background->getScaleX(), win.width / 375.0f, 1e-4f);
        EXPECT_NEAR(background->getScaleY(), win.height / 667.0f, 1e-4f);
    }
}

TEST_F(MXMainSceneTest, MissingArtIsLoggedAndLeftOut)
{
    tw::FileUtils::getInstance()->removeFile(res / "MXLOGO1.png");
    // Drops what FileUtils has remembered about files, so that the hub looks for the logo again
    // and finds it gone.
    tw::FileUtils::getInstance()->purgeCachedEntries();
    tw::ScopedLogCapture log;
    showHub();
    EXPECT_TRUE(log.contains("MXLOGO1.png"));
    // The background, four buttons, the focus ring and the quit notice.
    EXPECT_EQ(hub->getChildrenCount(), 7u);
    // Counting from the first tag to the last works because the four tags are consecutive, 101 to
    // 104.
    for (int tag = MXMainScene::kTagSudoku; tag <= MXMainScene::kTagHexagon; ++tag) {
        EXPECT_NE(button(tag), nullptr) << tag;
    }
}

TEST_F(MXMainSceneTest, TouchDownStartsTheGameAndTouchUpScalesBack)
{
    // The Block and Hexagon games load their sprite sheets as they start, so these must be on disk
    // before the buttons are pressed.
    res.write("10/10res/all_image.plist", atlas("block_cell.png"));
    res.write("10/10res/all_image.png", hubtest::pngHeader(8, 8));
    res.write("6/6res/all_image.plist", atlas("hex_cell.png"));
    res.write("6/6res/all_image.png", hubtest::pngHeader(8, 8));
    struct Case {
        int tag;
        const char* missingLog;    // the line of a game not in this build; null once it is
        const char* searchedFirst;
        const char* frameLoaded;   // from the game's sprite sheet, or null
        bool slidesIn = false;     // the game's scene comes in a slide-in transition
    };
    // The Sudoku scene opens only with its eight screens; empty layouts stand in for them.
    for (const char* screen : {"BgLayer.csb", "HomeLayer.csb", "SelectLevelLayer.csb", "TopLayer.csb", "GameLayer.csb",
                               "OverLayer.csb", "PauseLayer.csb", "ShopLayer.csb"}) {
        res.write(std::string("sd/ui/") + screen, "{}");
    }
    const Case cases[] = {
        {101, nullptr, "sd/music/", nullptr, true},
        {102, nullptr, "10/sound/", "block_cell.png"},
        {103, nullptr, "20/ZOmusic/", nullptr},
        {104, nullptr, "6/sound/", "hex_cell.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The game opened in the previous round has replaced the hub, so each round needs a new
        // one.
        showHub();
        tw::ui::Button* pressed = button(c.tag);
        ASSERT_NE(pressed, nullptr);
        // Copied before the press, because the button goes away together with the hub.
        const tw::Vec2 at = pressed->getPosition();
        tw::Scene* hubScene = tw::Director::getInstance()->getRunningScene();
        // Empties the record, so that the first sound read after the press is the click.
        soundCalls();
        tw::ScopedLogCapture log;

        // Everything happens on touch-down, before any frame runs.
        tw::Director::getInstance()->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, at);
        EXPECT_FLOAT_EQ(pressed->getScale(), 0.8f);
        const std::vector<std::string> sounds = soundCalls(); // the click, then the game's preloads
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "playEffect sd/music/click.mp3");
        EXPECT_EQ(firstSearchPath(), c.searchedFirst);
        if (c.frameLoaded) {
            EXPECT_NE(tw::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frameLoaded), nullptr);
        }
        if (c.missingLog) {
            EXPECT_TRUE(log.contains(c.missingLog));
            EXPECT_EQ(tw::Director::getInstance()->getNextScene(), nullptr);
            touch(tw::EventTouch::EventCode::ENDED, at);
            EXPECT_FLOAT_EQ(pressed->getScale(), 1.0f);
            EXPECT_EQ(tw::Director::getInstance()->getRunningScene(), hubScene);
        } else {
            EXPECT_FALSE(log.contains("not available yet"));
            // The game is queued by the press itself but does not run until the next frame.
            tw::Scene* game = tw::Director::getInstance()->getNextScene();
            ASSERT_NE(game, nullptr);
            // Only the Sudoku case expects a transition here; the other games are queued as plain
            // scenes.
            EXPECT_EQ(dynamic_cast<tw::TransitionScene*>(game) != nullptr, c.slidesIn);
            runFrames(1);
            EXPECT_EQ(tw::Director::getInstance()->getRunningScene(), game);
        }
    }
}

// The hub is gone by the time the finger lifts: the release reaches no freed button (a sanitised
// build checks this), and a release before the next frame still scales the old hub's button back.
TEST_F(MXMainSceneTest, ReleaseAfterTheHubWasReplacedIsSafe)
{
    auto* director = tw::Director::getInstance();
    const auto showsHub = [director] {
        tw::Scene* scene = director->getRunningScene();
        return scene && scene->getChildrenCount() == 1 &&
               dynamic_cast<MXMainScene*>(scene->getChildren().front()) != nullptr;
    };
    showHub();
    const tw::ui::Button* twenty = button(MXMainScene::kTagTwenty);
    ASSERT_NE(twenty, nullptr);
    const tw::Vec2 at = twenty->getPosition();
    // This runs a frame, so the hub is replaced and the pointer to its button must not be used
    // from here on. The touches that follow use the copied position and meet the game's scene.
    touch(tw::EventTouch::EventCode::BEGAN, at);
    ASSERT_FALSE(showsHub());
    tw::Scene* game = director->getRunningScene();
    touch(tw::EventTouch::EventCode::ENDED, at);
    touch(tw::EventTouch::EventCode::BEGAN, at);
    touch(tw::EventTouch::EventCode::CANCELLED, at);
    EXPECT_EQ(director->getRunningScene(), game);

    showHub();
    tw::RefPtr<tw::ui::Button> pressed = button(MXMainScene::kTagTwenty);
    ASSERT_NE(pressed.get(), nullptr);
    // Press and release both arrive before a frame runs, so the hub is still there to take the
    // release and scale its button back.
    director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, at);
    director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, at);
    EXPECT_FLOAT_EQ(pressed->getScale(), 1.0f);
    // The release does not call off the start: the queued game still takes over.
    runFrames(2);
    EXPECT_FALSE(showsHub());
}

TEST_F(MXMainSceneTest, ButtonsAreSilentWithTheSoundSwitchOffAndSudokuLaunchesAreNotCounted)
{
    // The sound switch is held in two places, and both are turned off before the hub is shown.
    UserData::setSoundSwitch(false);
    SoundManager::getInstance()->setSoundSwitch(false);
    showHub();
    // Holding a reference keeps the button readable at the end, whether or not the press has led
    // to a new scene by then.
    tw::RefPtr<tw::ui::Button> sudoku = button(MXMainScene::kTagSudoku);
    ASSERT_NE(sudoku.get(), nullptr);
    const tw::Vec2 at = sudoku->getPosition();
    touch(tw::EventTouch::EventCode::BEGAN, at);
    touch(tw::EventTouch::EventCode::CANCELLED, at);
    EXPECT_TRUE(soundCalls().empty());
    EXPECT_FLOAT_EQ(sudoku->getScale(), 1.0f);
    // Pressing a button leaves the count alone; it goes up when the program launches.
    EXPECT_EQ(UserData::getGameCount(), 0);
    // SoundManager is shared between tests and the fixture does not reset it, so the switch is put
    // back by hand.
    SoundManager::getInstance()->setSoundSwitch(true);
}

} // namespace
