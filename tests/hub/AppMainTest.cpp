/*
 * Drives AppMain through the life of the program on the fixture's engine, after checking its
 * design size calculation on its own. Launching only puts up an empty launch scene. The first
 * frame then records the launch in UserData, preloads the sounds and queues the transition to the
 * hub, so tests that need the hub must run enough frames for the slide to end. Going to the
 * background stops the loop, sets the interstitial flag and writes out files that could not be
 * saved before.
 */
#include "hub/AppMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/UserData.h"
#include "engine/scene/TransitionScene.h"
#include "engine/storage/PropertyList.h"
#include "hub/LaunchLayer.h"
#include "hub/MXMainScene.h"
#include "tests/hub/HubFixture.h"

namespace {

using hubtest::HubFixture;

TEST(AppMainDesign, DesignSizeKeepsTheFrameShapeAndCoversTheReference)
{
    struct Case {
        tw::Size frame;
        tw::Size design;
    };
    // The frame is scaled by s, the larger of 750 / width and 1334 / height, so neither side falls
    // below the reference. For 1536 x 2048 the height decides: 1536 * 1334 / 2048 = 1000.5. An
    // empty frame has no ratio and gets the reference itself.
    const Case cases[] = {
        {{750, 1334}, {750, 1334}},
        {{1080, 1920}, {750.375f, 1334}},   // s = max(0.6944, 0.6948)
        {{1536, 2048}, {1000.5f, 1334}},    // s = max(0.488, 0.651)
        {{375, 667}, {750, 1334}},          // s = 2
        {{1334, 750}, {1334.0f * 1334 / 750, 1334}}, // landscape: the height decides
        {{0, 0}, {750, 1334}},              // no frame yet
    };
    for (const Case& c : cases) {
        const tw::Size design = AppMain::designSizeFor(c.frame);
        EXPECT_NEAR(design.width, c.design.width, 0.01f) << c.frame.width << " x " << c.frame.height;
        EXPECT_NEAR(design.height, c.design.height, 0.01f) << c.frame.width << " x " << c.frame.height;
    }
}

class AppMainTest : public HubFixture {
protected:
    // The layer of the running scene's only child, if it is of type T.
    template <class T>
    static T* runningLayer()
    {
        tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    AppMain app;
};

TEST_F(AppMainTest, LaunchInstallsTheViewAndRunsTheLaunchScene)
{
    auto* director = tw::Director::getInstance();
    // Switched on beforehand so that the check below shows the launch switching it off. The frame
    // size must also be set first, because the launch derives the design size from it.
    director->setDisplayStats(true);
    director->getView()->setFrameSize(1536, 2048);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    const tw::View* view = director->getView();
    EXPECT_NEAR(view->getDesignResolutionSize().width, 1000.5f, 0.01f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1334.0f);
    EXPECT_EQ(view->getResolutionPolicy(), tw::ResolutionPolicy::SHOW_ALL);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    const LaunchLayer* launch = runningLayer<LaunchLayer>();
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(launch->getChildrenCount(), 0u);
}

TEST_F(AppMainTest, FirstFrameRecordsTheLaunchAndSlidesTheHubIn)
{
    app.applicationDidFinishLaunching();
    // Still 0 after the launch call: the count is raised by the first frame.
    EXPECT_EQ(UserData::getGameCount(), 0);
    runFrames(1);
    EXPECT_EQ(UserData::getGameCount(), 1);
    EXPECT_TRUE(UserData::isInGame());
    EXPECT_TRUE(UserData::canShowPingJia());
    // The order matters, as the whole list is compared. The two volume calls carry no file, so
    // their lines end in the space that soundCalls() puts between operation and file.
    const std::vector<std::string> preloads = {
        "preloadBackgroundMusic sd/music/home.mp3", "preloadEffect sd/music/click.mp3",
        "preloadEffect sd/music/start.mp3",         "preloadEffect sd/music/win.mp3",
        "preloadEffect sd/music/click_num.mp3",     "preloadEffect sd/music/add_gold.mp3",
        "preloadEffect sd/music/cut_gold.mp3",      "setBackgroundMusicVolume ",
        "setEffectsVolume "};
    EXPECT_EQ(soundCalls(), preloads);

    auto* transition = dynamic_cast<tw::TransitionScene*>(tw::Director::getInstance()->getNextScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getKind(), "TransitionSlideInFromBottom");
    EXPECT_FLOAT_EQ(transition->getDuration(), 0.5f);

    // The slide lasts 0.5 s, which is 30 frames of 1/60 s; 40 leave some to spare.
    runFrames(40);
    EXPECT_NE(runningLayer<MXMainScene>(), nullptr);
    EXPECT_EQ(UserData::getGameCount(), 1);
}

TEST_F(AppMainTest, LaunchCounterStopsAtThree)
{
    const int expected[] = {1, 2, 3, 3, 3};
    for (int count : expected) {
        // Only the director starts afresh. The stored settings stay, so the count carries over
        // from one launch to the next until it reaches 3.
        tw::Director::getInstance()->reset();
        app.applicationDidFinishLaunching();
        runFrames(2);
        EXPECT_EQ(UserData::getGameCount(), count);
    }
}

TEST_F(AppMainTest, BackgroundStopsTheLoopAndMakesAnInterstitialDue)
{
    auto* director = tw::Director::getInstance();
    app.applicationDidFinishLaunching();
    runFrames(40);
    tw::Scene* hub = director->getRunningScene();
    EXPECT_FALSE(UserData::getShowInters());

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(UserData::getShowInters());

    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->getRunningScene(), hub);
    // Coming back to the foreground restarts the loop but leaves the flag set.
    EXPECT_TRUE(UserData::getShowInters());
}

// A Sudoku board refused while the disk said no, left behind for another game: once the disk takes
// writes again, going to the background (as the program does when it ends) writes it.
TEST_F(AppMainTest, BackgroundWritesAFileTheDiskRefusedEarlier)
{
    app.applicationDidFinishLaunching();
    runFrames(40);
    // The path ends in a separator, which is cut off so that a plain file can take the folder's
    // name. While it is there, nothing can be written below it.
    const std::string folder = data.path().substr(0, data.path().size() - 1);
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "in the way";
    const tw::ValueMap board{{"12", tw::Value(4)}};
    EXPECT_FALSE(tw::FileUtils::getInstance()->writeValueMapToFile(board, data / "3_1_1data.plist"));
    // Only the blocking file goes; the folder is not made again here, so the later write has to
    // create it as well.
    std::filesystem::remove(folder);

    app.applicationDidEnterBackground();
    EXPECT_EQ(tw::PropertyList::parseMap(tw::testing::TempFolder::read(data / "3_1_1data.plist"), "board"), board);
}

} // namespace
