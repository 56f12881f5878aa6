// The Hex scene frame: its layout on phone and tablet, the score labels, resuming a stored game,
// the pause and result layers and their buttons, and a new scene for every new game.

#include "hex/SixGameScene.h"

#include <gtest/gtest.h>

#include "app/HubLink.h"
#include "hub/MXMainScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/platform/RegistryBridge.h"
#include "hex/SixOverLayer.h"
#include "hex/SixPauseLayer.h"
#include "tests/app/CardFit.h"
#include "tests/hex/HexFixture.h"

namespace {

using hextest::Board;
using hextest::emptyBoard;
using hextest::HexFixture;

// Opens the Hex scene on a prepared store, plays it by touches, and checks what is shown against
// what is stored. Each test writes a game if it needs one, sizes the frame if that matters, and
// calls open; from then on it goes through running(), since going home or starting again replaces
// the scene. Replacement takes effect on the next frame, so tests run one before they look. Tray
// slots and piece tags count from 1 here, while the stored tray counts from 0.
class SixGameSceneTest : public HexFixture {
protected:
    // The home buttons go back through the frame's link, which the hub fills when the program starts.
    void SetUp() override
    {
        HexFixture::SetUp();
        HubLink::registerHub(MXMainScene::createScene);
    }
    void TearDown() override
    {
        // Undone before the base fixture closes down, so that the link does not carry this hub
        // into tests that follow.
        HubLink::registerHub(nullptr);
        HexFixture::TearDown();
    }
    // The middle of the node in its own space, carried through the scales and positions of its
    // parents, so that a touch hits the button on the scaled tablet layout too.
    static tw::Vec2 worldCentre(const tw::Node* node)
    {
        const tw::Size size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    }

    // Several buttons act on touch down, so a press alone is enough for them.
    static void press(tw::Node* node) { touch(tw::EventTouch::EventCode::BEGAN, worldCentre(node)); }
    // The centre is worked out anew, so if the press moved the node's layer away, the release
    // lands where the node is now and not where it was pressed.
    static void release(tw::Node* node) { touch(tw::EventTouch::EventCode::ENDED, worldCentre(node)); }
    // Only for a node that outlives its press: when the press replaces the scene, the button may
    // be gone before the release. Such buttons get press alone, or are held by a RefPtr.
    static void tap(tw::Node* node)
    {
        press(node);
        release(node);
    }

    // Found by way of the score label, whose parent is the top bar. Looked up on each call, so it
    // belongs to the scene running at that moment.
    static tw::Node* pauseButton() { return running()->getScoreLabel()->getParent()->getChildByName("pause"); }

    // Tells by the type of the scene's first child, which is the hub's layer; false when no scene
    // runs.
    static bool hubIsRunning()
    {
        tw::Scene* scene = tw::Director::getInstance()->getRunningScene();
        return scene && dynamic_cast<MXMainScene*>(scene->getChildren().front()) != nullptr;
    }
};

// The same expectations are checked for a narrow and a wide frame, written in terms of the window
// size wherever the layout depends on it.
TEST_F(SixGameSceneTest, FrameOnPhoneAndTablet)
{
    for (const tw::Size frame : {tw::Size(750, 1334), tw::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        // The scene of the previous round goes before the frame size changes, so the new scene is
        // laid out for the new size from the start.
        tw::Director::getInstance()->reset();
        setFrame(frame.width, frame.height);
        SixGameScene* scene = open();
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        tw::Node* bar = running()->getScoreLabel()->getParent();
        EXPECT_EQ(bar->getLocalZOrder(), SixGameScene::kTopBarZ);
        EXPECT_EQ(bar->getAnchorPoint(), tw::Vec2::ANCHOR_MIDDLE_TOP);
        EXPECT_EQ(bar->getPosition(), tw::Vec2(win.width / 2.0f, win.height));
        // The bar is laid out for a width of 750 and scaled as a whole to the window.
        EXPECT_FLOAT_EQ(bar->getScale(), win.width / 750.0f);
        // Positions inside the bar are in its own unscaled units, so they are the same on both
        // frames; 375 is half of 750.
        EXPECT_EQ(scene->getScoreLabel()->getPosition(), tw::Vec2(375.0f, 52.0f));
        EXPECT_EQ(scene->getBestLabel()->getPosition(), tw::Vec2(675.0f, 34.0f));
        EXPECT_EQ(scene->getScoreLabel()->getFontSize(), 72.0f);
        EXPECT_EQ(scene->getBestLabel()->getFontSize(), 32.0f);
        EXPECT_EQ(pauseButton()->getPosition(), tw::Vec2(88.0f, 52.0f));
        EXPECT_EQ(scene->getBoard()->getLocalZOrder(), SixGameScene::kBoardZ);
        EXPECT_EQ(scene->getPauseLayer()->getLocalZOrder(), SixGameScene::kPauseZ);
        EXPECT_EQ(scene->getOverLayer()->getLocalZOrder(), SixGameScene::kOverZ);
        // The casts give both layers their common base type, which the braced list needs to have
        // one element type.
        for (SixOverlay* overlay : {static_cast<SixOverlay*>(scene->getPauseLayer()),
                                    static_cast<SixOverlay*>(scene->getOverLayer())}) {
            // Until it is entered, a layer waits to the left of the window, shifted by the
            // window's height.
            EXPECT_EQ(overlay->getPosition(), tw::Vec2(-win.height, 0.0f));
            EXPECT_FALSE(overlay->isEnter());
        }
        // The board is centred on the window, the tray below it.
        EXPECT_EQ(scene->getBoard()->getCellCentre(30), tw::Vec2(win.width / 2.0f, win.height / 2.0f + 100.0f));
        // The second slot is the middle one. The dealt piece is random, so the offset is asked for
        // its type and not written as a number.
        EXPECT_EQ(slot(2)->getHomePosition().x, win.width / 2.0f + SixMyShape::trayOffsetOf(slot(2)->getType()).x);
        // Gives the pieces time to reach their tray size; checked sooner, the scale could still be
        // changing.
        runFrames(30);
        for (const auto& piece : scene->getBoard()->getTray()) {
            EXPECT_EQ(piece->getScale(), SixTetrisLayer::kTrayScale);
        }
    }
}

// Checks that each card encloses its resume or again button and its home button, on every frame
// size.
TEST_F(SixGameSceneTest, TheCardsHoldTheirButtons)
{
    // The pause buttons stand at fractions of the height, which is longest on the tall phone.
    for (const tw::Size frame : {tw::Size(750, 1334), tw::Size(1536, 2048), tw::Size(1080, 2520)}) {
        SCOPED_TRACE(frame.height);
        tw::Director::getInstance()->reset();
        setFrame(frame.width, frame.height);
        SixGameScene* scene = open();
        SixPauseLayer* pause = scene->getPauseLayer();
        pause->enter();
        // The pause buttons are children of the layer, beside the panel; on the result layer below
        // they are children of the panel itself. The lookups differ for that reason.
        cardfit::expectHeldByCard(*pause->getChildByName("panel"),
                                  {pause->getChildByTag(SixPauseLayer::kTagResume),
                                   pause->getChildByTag(SixPauseLayer::kTagHome)});
        // The pause layer is left before the result is shown, so that the two are not open
        // together.
        pause->exit();
        scene->gotoOver();
        const tw::Node* panel = scene->getOverLayer()->getChildByName("panel");
        cardfit::expectHeldByCard(*panel, {panel->getChildByTag(SixOverLayer::kTagAgain),
                                           panel->getChildByTag(SixOverLayer::kTagHome)});
    }
}

// The best label stays put while the score is below it and moves with the score once that is
// passed.
TEST_F(SixGameSceneTest, ScoreAndBestLabelsFollowTheDrops)
{
    storeGame({{30, 7}}, {0, 4, -1}, 6);
    SixUserData::setBestScore(10);
    SixGameScene* scene = open();
    EXPECT_EQ(scene->getScoreLabel()->getString(), "6");
    EXPECT_EQ(scene->getBestLabel()->getString(), "10");
    // A single without a line adds 1: 6 becomes 7, still under the best of 10.
    dropOn(slot(1), 40);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "7");
    EXPECT_EQ(scene->getBestLabel()->getString(), "10");
    // Four cells without a line add 4: 7 becomes 11, which passes 10, so label and store both take
    // the new best.
    dropOn(slot(2), 12);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "11");
    EXPECT_EQ(scene->getBestLabel()->getString(), "11");
    EXPECT_EQ(SixUserData::getBestScore(), 11);
}

// The scene must show a live game as it was stored and start afresh for any other, and in both
// cases the store must end up matching the screen.
TEST_F(SixGameSceneTest, ResumingAStoredGame)
{
    struct Case {
        const char* name;
        std::map<int, int> cells;
        std::array<int, 3> tray;
        int lastScore;
        bool resumed;
        // Tags of the pieces expected back, counted from 1; an empty slot leaves a gap in them, so
        // {3, -1, 5} gives 1 and 3.
        std::vector<int> restoredSlots;
        // Lines that must each be logged exactly once. A resumed game also logs its score, hence
        // the bare "0" and "20".
        std::vector<std::string> logs;
    };
    std::map<int, int> sparse;
    for (int cell = 0; cell < hextest::kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            sparse[cell] = 5;
        }
    }
    // In the last case the bad cell and the bad slot are dropped, while cell 31 and the single in
    // slot 2 are resumed.
    const std::vector<Case> cases = {
        {"no tray", {{30, 7}}, {-1, -1, -1}, 20, false, {}, {}},
        {"nothing of the tray fits", sparse, {1, 2, -1}, 20, false, {}, {}},
        {"an ended game", {}, {-1, -1, -1}, 0, false, {}, {}},
        {"a deal with nothing dropped yet", {}, {3, 4, 5}, 0, true, {1, 2, 3}, {"0"}},
        {"a board and a piece that fits", {{30, 7}, {31, 0}}, {-1, 4, -1}, 20, true, {2}, {"20"}},
        {"an empty board with a score", {}, {3, -1, 5}, 20, true, {1, 3}, {"20"}},
        {"stored values that are not pieces",
         {{30, 99}, {31, 7}},
         {77, 0, -1},
         20,
         true,
         {2},
         {"SixStoredGame: stored cell 30 holds 99, not a piece type; reading it as empty",
          "SixStoredGame: stored tray slot 0 holds 77, not a piece type; reading it as empty", "20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tw::Director::getInstance()->reset();
        storeGame(c.cells, c.tray, c.lastScore);
        // Differs from every score expected below, so the check shows that opening the scene
        // writes the score itself.
        SixUserData::setScore(33);
        tw::ScopedLogCapture log;
        SixGameScene* scene = open();
        const bool resumed = c.resumed;
        const std::vector<std::string> lines = log.take();
        // Only the expected lines are counted; the scene may log others.
        for (const std::string& expected : c.logs) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << expected;
        }
        Board expected = emptyBoard();
        for (const auto& [cell, type] : c.cells) {
            // Values that are no piece type read as empty, and a game that is not resumed leaves
            // the whole board empty.
            expected[static_cast<std::size_t>(cell)] = resumed && isShapeType(type) ? type : -1;
        }
        EXPECT_EQ(layerBoard(), expected);
        // What is shown is what is stored.
        EXPECT_EQ(storedBoard(), expected);
        const int score = resumed ? c.lastScore : 0;
        EXPECT_EQ(SixUserData::getSocre(), score);
        EXPECT_EQ(SixUserData::getLastSocre(), score);
        EXPECT_EQ(scene->getScoreLabel()->getString(), std::to_string(score));
        if (resumed) {
            // A resumed tray is not filled up: used slots stay empty, and each piece keeps the tag
            // of its stored slot. A new game has all three.
            ASSERT_EQ(board()->getTray().size(), c.restoredSlots.size());
            for (std::size_t i = 0; i < c.restoredSlots.size(); ++i) {
                const int tag = c.restoredSlots[i];
                EXPECT_EQ(board()->getTray()[i]->getTag(), tag);
                EXPECT_EQ(board()->getTray()[i]->getType(), c.tray[static_cast<std::size_t>(tag - 1)]);
            }
        } else {
            EXPECT_EQ(board()->getTray().size(), 3u);
        }
    }
}

// A second call must change nothing, which the single sound shows.
TEST_F(SixGameSceneTest, GotoOverShowsTheResultOnce)
{
    storeGame({{30, 7}}, {0, -1, -1}, 25);
    SixUserData::setBestScore(90);
    SixGameScene* scene = open();
    // Takes the sounds played so far, so that the next call returns only those of gotoOver.
    soundFiles();
    scene->gotoOver();
    scene->gotoOver();
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/over1.mp3"});
    SixOverLayer* over = scene->getOverLayer();
    EXPECT_TRUE(over->isEnter());
    EXPECT_EQ(over->getScoreLabel()->getString(), "25");
    EXPECT_EQ(over->getBestLabel()->getString(), "90");
    ASSERT_NE(over->getDimming(), nullptr);
    // Below zero, so the dimming is drawn under children of the layer at zero or above.
    EXPECT_EQ(over->getDimming()->getLocalZOrder(), -1);
    EXPECT_EQ(over->getDimming()->getOpacity(), SixOverlay::kDimmingOpacity);
}

// Goes through pause and resume and ends with a drop, to show that touches reach the board again.
TEST_F(SixGameSceneTest, PauseHoldsTouchesBackUntilResumed)
{
    storeGame({{30, 7}}, {0, -1, -1}, 12);
    open();
    // Lets the tray come to rest before its piece is touched.
    runFrames(40);
    SixPauseLayer* pause = running()->getPauseLayer();
    tap(pauseButton());
    EXPECT_TRUE(pause->isEnter());
    ASSERT_NE(pause->getDimming(), nullptr);
    EXPECT_FALSE(button(pause, SixPauseLayer::kTagIdeas)->isVisible());
    // The board under the dimming takes no touches.
    touch(tw::EventTouch::EventCode::BEGAN, slot(1)->getPosition());
    touch(tw::EventTouch::EventCode::ENDED, slot(1)->getPosition());
    EXPECT_EQ(board()->getDraggedShape(), nullptr);
    tw::ui::Button* resume = button(pause, SixPauseLayer::kTagResume);
    soundFiles();
    // Resume acts on touch down: the sound, the leaving of the layer and the end of the dimming
    // are all checked before any release.
    press(resume);
    EXPECT_EQ(resume->getScale(), SixOverlay::kPressedScale);
    EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/btn.mp3"});
    EXPECT_FALSE(pause->isEnter());
    EXPECT_EQ(pause->getDimming(), nullptr);
    // Released where the layer no longer is: the press is cancelled and the button scales back.
    release(resume);
    EXPECT_EQ(resume->getScale(), 1.0f);
    // With the layer gone, the same piece can be dragged and lands.
    dropOn(slot(1), 31);
    EXPECT_NE(board()->getCell(31), nullptr);
}

// Home from the pause layer a few frames after a drop that clears row 4, while its cells still
// shrink: the game comes back without the row and with its points, and the row is not scored again.
TEST_F(SixGameSceneTest, LeavingDuringAClearKeepsTheClearedBoard)
{
    // Cells 27 to 34 are row 4 without its first cell, 26, which the drop below fills.
    std::map<int, int> row4;
    for (int cell = 27; cell <= 34; ++cell) {
        row4[cell] = 7;
    }
    storeGame(row4, {0, 0, -1}, 12);
    open();
    runFrames(40);
    dropOn(slot(1), 26);
    runFrames(10);
    // Makes sure that the frames run so far have not finished the clear; otherwise the test would
    // prove nothing about leaving during it.
    ASSERT_TRUE(board()->isClearing());
    tap(pauseButton());
    // Held: the press replaces the scene, whose buttons go with it.
    const tw::RefPtr<tw::ui::Button> home = button(running()->getPauseLayer(), SixPauseLayer::kTagHome);
    // Only a press, since home leaves at touch down.
    press(home);
    EXPECT_EQ(home->getScale(), SixOverlay::kPressedScale);
    runFrames(1);
    EXPECT_TRUE(hubIsRunning());
    // The store holds the board after the clear, although the shown cells were still shrinking
    // when the player left.
    EXPECT_EQ(storedBoard(), emptyBoard());
    // One line adds 14 to the stored 12.
    EXPECT_EQ(SixUserData::getLastSocre(), 26);
    // Opening the game again resumes it: an empty board, the score and the single left.
    open();
    EXPECT_EQ(layerBoard(), emptyBoard());
    EXPECT_EQ(running()->getScoreLabel()->getString(), "26");
    ASSERT_EQ(board()->getTray().size(), 1u);
    // The single left in the tray still has its old slot, 2. It adds 1 to 26; a row scored again
    // would add 14 or more.
    dropOn(slot(2), 30);
    EXPECT_EQ(SixUserData::getSocre(), 27);
}

// A game with 62 points ends; the new scene must start from nothing except for the best score.
TEST_F(SixGameSceneTest, AgainStartsANewSceneAndKeepsTheBest)
{
    tw::PlatformClock::setHeadlessStart(tw::PlatformClock::kDefaultStartSeconds + 1000000);
    auto* bridge = tw::RegistryBridge::install();
    int interstitials = 0;
    // A counter stands in for the platform's ad call, so the test can see that showing the result
    // asks for one interstitial.
    bridge->registerStaticMethod("com/tarnwick/puzzle/AppActivity", "showInterAd", "()V",
                                 [&interstitials] { ++interstitials; });
    storeGame({{30, 7}}, {0, -1, -1}, 62);
    SixGameScene* first = open();
    first->gotoOver();
    EXPECT_EQ(interstitials, 1);
    press(button(first->getOverLayer(), SixOverLayer::kTagAgain));
    runFrames(1);
    SixGameScene* second = running();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(storedBoard(), emptyBoard());
    EXPECT_EQ(layerBoard(), emptyBoard());
    EXPECT_EQ(SixUserData::getSocre(), 0);
    EXPECT_EQ(second->getScoreLabel()->getString(), "0");
    // The test stores no best score of its own, so 62 can only come from the game that ended.
    EXPECT_EQ(second->getBestLabel()->getString(), "62");
    EXPECT_EQ(board()->getTray().size(), 3u);
    // The lambda refers to a local counter that ends with this test. A new bridge takes the place
    // of the one holding it, so a later call cannot reach it.
    tw::RegistryBridge::install();
}

// A dealt tray is the game: leaving before the first drop and coming back shows the same pieces.
TEST_F(SixGameSceneTest, ADealIsKeptWhenThePlayerLeavesBeforeTheFirstDrop)
{
    open();
    // The types are copied out, as the pieces go with the scene when the player leaves.
    std::vector<int> dealt;
    for (const auto& piece : board()->getTray()) {
        dealt.push_back(piece->getType());
    }
    ASSERT_EQ(dealt.size(), 3u);
    tap(pauseButton());
    // Home acts on touch down and leaves the scene.
    press(button(running()->getPauseLayer(), SixPauseLayer::kTagHome));
    runFrames(1);
    ASSERT_TRUE(hubIsRunning());
    open();
    std::vector<int> shown;
    for (const auto& piece : board()->getTray()) {
        shown.push_back(piece->getType());
    }
    // Compared in order, so each piece must also be back in its place and not just among the
    // three.
    EXPECT_EQ(shown, dealt);
    EXPECT_EQ(layerBoard(), emptyBoard());
    EXPECT_EQ(running()->getScoreLabel()->getString(), "0");
}

// Leaving the result screen by its home button or by Escape, which is "back" there as everywhere.
TEST_F(SixGameSceneTest, AfterAGameOverTheNextOpeningIsANewGame)
{
    // Only single gaps: once the single is used, the row bar left in the tray fits nowhere.
    std::map<int, int> sparse;
    for (int cell = 0; cell < hextest::kCells; ++cell) {
        if (!hextest::isSparseCell(cell)) {
            sparse[cell] = 5;
        }
    }
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "home button");
        // Stored again in each round, because the first way out clears the game. The best score of
        // 301 is the same after either round.
        storeGame(sparse, {0, 1, -1}, 300);
        open();
        // Cell 30 is one of three gaps in its row, so no line completes; the drop adds 1 to 300
        // and ends the game.
        dropOn(slot(1), 30);
        ASSERT_TRUE(running()->getOverLayer()->isEnter());
        // Clears the list of the drop's and the result's sounds, so that only the button's sound
        // is left to compare.
        soundFiles();
        if (byEscape) {
            tw::EventKeyboard escape(tw::KeyCode::ESCAPE, true);
            tw::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&escape);
        } else {
            press(button(running()->getOverLayer(), SixOverLayer::kTagHome));
        }
        // Escape must sound like the button as well as lead to the same place.
        EXPECT_EQ(soundFiles(), std::vector<std::string>{"6/sound/btn.mp3"});
        runFrames(1);
        EXPECT_TRUE(hubIsRunning());
        EXPECT_EQ(SixUserData::getLastSocre(), 0); // the ended game is cleared, its tray with it
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(SixUserData::getBottomTetris(slot), -1);
        }
        SixGameScene* scene = open();
        EXPECT_EQ(board()->getTray().size(), 3u);
        EXPECT_EQ(layerBoard(), emptyBoard());
        EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
        // 300 + 1: the best score outlives the clearing of the ended game.
        EXPECT_EQ(scene->getBestLabel()->getString(), "301");
    }
}

} // namespace
