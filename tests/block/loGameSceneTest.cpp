// The frame around the board: score labels, the result and pause layers with their touch-down
// buttons and dimming, and the ways home.

#include <gtest/gtest.h>

#include "app/HubLink.h"
#include "hub/AppMain.h"
#include "hub/MXMainScene.h"
#include "block/loButton.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "tests/app/CardFit.h"
#include "tests/block/BlockFixture.h"

namespace {

using tw::EventTouch;

// Plays the game scene in process and checks what surrounds the board: score labels, pause and
// result layers, and the return to the hub. A test stores a game if it needs one, opens the scene,
// sends touches at a button's world position, lets frames pass, and reads nodes, stored scores, ad
// counters and recorded sounds. The hub's scene factory is registered before a test and taken back
// after it, because the home buttons reach the hub through that link. Reading the played effects
// also empties their record, so a bare call marks the start of what is compared.
class loGameSceneTest : public blocktest::BlockTest {
protected:
    // The home buttons go back through the frame's link, which the hub fills when the program starts.
    void SetUp() override
    {
        BlockTest::SetUp();
        HubLink::registerHub(MXMainScene::createScene);
    }
    void TearDown() override
    {
        // The link is state of the whole program and outlives the fixture, so it is cleared here;
        // a factory left registered would carry over into the next test.
        HubLink::registerHub(nullptr);
        BlockTest::TearDown();
    }
    static tw::Node* topBar() { return &blocktest::child(*scene(), "topBar"); }
    static std::string labelText(tw::Node* parent, const char* name)
    {
        return blocktest::child<tw::Label>(*parent, name).getString();
    }
    static tw::ui::Button* button(tw::Node* parent, const char* name)
    {
        return &blocktest::child<tw::ui::Button>(*parent, name);
    }
    // Touches are sent in world coordinates while a node's position is relative to its parent, so
    // the parent does the conversion. That makes the same helper work for a button on the top bar
    // and for one on a panel inside a layer.
    static tw::Vec2 centreOf(const tw::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void press(const tw::Node* node) { touch(EventTouch::EventCode::BEGAN, centreOf(node)); }
    static void release(const tw::Node* node) { touch(EventTouch::EventCode::ENDED, centreOf(node)); }
    // Looks at the scene waiting to take over, which a home press sets at once while the game
    // scene still runs until the next frame. The child count is checked before front() is called,
    // so an empty scene gives false and not an invalid access.
    static bool showsHubNext()
    {
        const tw::Scene* next = tw::Director::getInstance()->getNextScene();
        return next && next->getChildrenCount() == 1 &&
               dynamic_cast<const MXMainScene*>(next->getChildren().front()) != nullptr;
    }
};

TEST_F(loGameSceneTest, TheLabelsShowEveryDropsPointsAtOnceAndTheBestScoreRisesWithThem)
{
    // A resumed game at 15 with the best at 20; row 0 lacks (6, 0) and (7, 0).
    blocktest::storeBoard({"........", "........", "........", "........", "........", "........", "........",
                           "222222.."});
    blocktest::storeTray(3, 3, 10);
    loUserData::setLastScore(15);
    loUserData::setBestScore(20);
    openGame();
    runFrames(31);
    struct Step {
        int slot, i, j;
        const char* score;
        const char* best;
    };
    // The three drops cover both sides of the best score. The first single adds 1: 15 + 1 = 16,
    // and the best stays at 20. The second fills (7, 0), so row 0 clears: 16 + 1 + 10 = 27, which
    // passes 20 and lifts the best. The vertical pair then adds its 2 cells, giving 29 for both.
    // The steps build on one another and must run in this order.
    const Step steps[] = {{0, 6, 0, "16", "20"}, {1, 7, 0, "27", "27"}, {2, 0, 0, "29", "29"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        dropOnCell(step.slot, step.i, step.j);
        EXPECT_EQ(labelText(topBar(), "score"), step.score);
        EXPECT_EQ(labelText(topBar(), "best"), step.best);
        EXPECT_EQ(std::to_string(loUserData::getSocre()), step.score);
        EXPECT_EQ(std::to_string(loUserData::getBestScore()), step.best);
    }
}

TEST_F(loGameSceneTest, TopBarHangsFromTheTopWithTheScoresAndThePauseButton)
{
    openGame();
    tw::Node* bar = topBar();
    EXPECT_EQ(bar->getAnchorPoint(), tw::Vec2::ANCHOR_MIDDLE_TOP);
    EXPECT_EQ(bar->getPosition(), tw::Vec2(375, 1334));
    EXPECT_EQ(bar->getLocalZOrder(), loGameScene::kTopBarZ);
    const tw::Size size = bar->getContentSize();
    const auto* best = bar->getChildByName<tw::Label*>("best");
    EXPECT_EQ(best->getPosition(), tw::Vec2(size.width - 75, size.height / 2 - 18));
    EXPECT_FLOAT_EQ(best->getFontSize(), 32.0f);
    const auto* score = bar->getChildByName<tw::Label*>("score");
    EXPECT_EQ(score->getPosition(), tw::Vec2(size.width / 2, size.height / 2));
    EXPECT_FLOAT_EQ(score->getFontSize(), 72.0f);
    EXPECT_EQ(score->getFontFile(), "num.ttf");
    const tw::ui::Button* pause = button(bar, "pauseButton");
    EXPECT_EQ(pause->getPosition(), tw::Vec2(pause->getContentSize().width, size.height / 2));
    // A closed layer stays in the scene and is parked at x = -1334, further to the left than the
    // 750 units the design is wide.
    EXPECT_EQ(scene()->getPauseLayer()->getPositionX(), -1334.0f);
    EXPECT_EQ(scene()->getOverLayer()->getPositionX(), -1334.0f);
}

TEST_F(loGameSceneTest, PauseDimsTheBoardUntilResumeAndTheBoardKeepsRunning)
{
    openGame();
    loPauseLayer* pause = scene()->getPauseLayer();
    EXPECT_FALSE(pause->isEnter());
    EXPECT_EQ(pause->getChildByName("dimmer"), nullptr);
    playedEffects();
    tw::ui::Button* pauseButton = button(topBar(), "pauseButton");
    press(pauseButton);
    // Everything happens on touch-down.
    EXPECT_TRUE(pause->isEnter());
    EXPECT_FLOAT_EQ(pauseButton->getScale(), loButton::kPressedScale);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"10/sound/btn.mp3"});
    release(pauseButton);
    EXPECT_FLOAT_EQ(pauseButton->getScale(), 1.0f);
    const auto* dimmer = dynamic_cast<tw::LayerColor*>(pause->getChildByName("dimmer"));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    EXPECT_EQ(dimmer->getLocalZOrder(), -1);
    EXPECT_EQ(button(pause, "feedback")->isVisible(), false);
    EXPECT_EQ(button(pause, "home")->getPosition(), tw::Vec2(375, 1334 * 0.65f));

    // The dimming takes the touch that would pick a piece.
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    EXPECT_EQ(board()->getDraggedTetris(), nullptr);
    touch(EventTouch::EventCode::ENDED, trayPiece(0).getPosition());

    // Pressing resume and sliding off still resumes; the cancel puts the button back.
    tw::ui::Button* resume = button(pause, "resume");
    EXPECT_EQ(resume->getPosition(), tw::Vec2(375, 667));
    press(resume);
    EXPECT_FALSE(pause->isEnter());
    EXPECT_EQ(pause->getPositionX(), -1334.0f);
    EXPECT_EQ(pause->getChildByName("dimmer"), nullptr);
    // The layer has left, yet the touch that began on its button is still open, so the button
    // keeps its pressed scale until that touch ends, here far away at (10, 10).
    EXPECT_FLOAT_EQ(resume->getScale(), 0.8f);
    touch(EventTouch::EventCode::MOVED, {10, 10});
    touch(EventTouch::EventCode::ENDED, {10, 10});
    EXPECT_FLOAT_EQ(resume->getScale(), 1.0f);
    runFrames(40);
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    EXPECT_NE(board()->getDraggedTetris(), nullptr);
}

TEST_F(loGameSceneTest, OnceTheGameIsOverThePauseLayerCannotOpenAndAgainNeedsOneTap)
{
    // The single on (0, 0) leaves only pieces that fit nowhere: the greying starts.
    blocktest::storeBoard({"1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.", ".1.1.1.1", "1.1.1.1.",
                           ".1.1.1.1"});
    blocktest::storeTray(3, 4, 7);
    loUserData::setLastScore(30);
    openGame();
    runFrames(31);
    dropOnCell(0, 0, 0);
    ASSERT_TRUE(board()->isOver());
    // The ad counter and the sound record start afresh, since the drop has just played sounds. One
    // second later the board is between the drop that ended the game and the result, which comes
    // after three seconds: the moment when a pause press must do nothing.
    interstitials = 0;
    playedEffects();
    runSeconds(1.0f);
    tw::ui::Button* pauseButton = button(topBar(), "pauseButton");
    press(pauseButton);
    release(pauseButton);
    EXPECT_FALSE(scene()->getPauseLayer()->isEnter());
    EXPECT_EQ(interstitials, 0);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{});
    runSeconds(2.1f);
    ASSERT_TRUE(scene()->getOverLayer()->isEnter());
    // By now 1.0 + 2.1 = 3.1 seconds have passed since the drop, so the result is up. One press
    // and release must be enough: a pause layer opened during the greying would still be there and
    // stand in the way of the new game.
    tw::ui::Button* again = button(scene()->getOverLayer()->getChildByName("panel"), "again");
    press(again);
    release(again);
    EXPECT_FALSE(scene()->getOverLayer()->isEnter());
    EXPECT_FALSE(scene()->getPauseLayer()->isEnter());
    runFrames(31);
    touch(EventTouch::EventCode::BEGAN, trayPiece(0).getPosition());
    EXPECT_NE(board()->getDraggedTetris(), nullptr);
}

TEST_F(loGameSceneTest, TheResultLayerShowsOncePerGameAndAgainStartsANewOne)
{
    blocktest::storeBoard({"........", "........", "........", "........", "........", "........", "........",
                           "1......."});
    blocktest::storeTray(3, 0, 0);
    loUserData::setLastScore(42);
    loUserData::setBestScore(77);
    openGame();
    loOverLayer* over = scene()->getOverLayer();
    playedEffects();
    scene()->gotoOver();
    // The second call finds the layer already entered and must add nothing, which the single sound
    // and the single ad below show.
    scene()->gotoOver();
    EXPECT_TRUE(over->isEnter());
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"10/sound/over1.mp3"});
    EXPECT_EQ(interstitials, 1);
    tw::Node* panel = over->getChildByName("panel");
    EXPECT_EQ(panel->getPosition(), tw::Vec2(375, 667 + 80));
    EXPECT_EQ(labelText(panel, "score"), "42");
    EXPECT_EQ(labelText(panel, "best"), "77");
    EXPECT_EQ(panel->getChildByName("score")->getPosition(), tw::Vec2(panel->getContentSize().width / 2, 353));
    EXPECT_EQ(panel->getChildByName("best")->getPosition(), tw::Vec2(panel->getContentSize().width / 2, 222));
    tw::ui::Button* again = button(panel, "again");
    tw::ui::Button* home = button(panel, "home");
    EXPECT_EQ(again->getTag(), loOverLayer::kTagAgain);
    EXPECT_EQ(home->getTag(), loOverLayer::kTagHome);
    // The two buttons mirror each other about the panel's middle: half a button's width plus 20 to
    // either side, which leaves a gap of 40 between them.
    EXPECT_EQ(again->getPosition(),
              tw::Vec2(panel->getContentSize().width / 2 + again->getContentSize().width / 2 + 20, 100));
    EXPECT_EQ(home->getPosition(),
              tw::Vec2(panel->getContentSize().width / 2 - home->getContentSize().width / 2 - 20, 100));

    press(again);
    EXPECT_FALSE(over->isEnter());
    EXPECT_EQ(loUserData::getSocre(), 0);
    EXPECT_EQ(labelText(topBar(), "score"), "0");
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"10/sound/btn.mp3"});
    release(again);
    EXPECT_FLOAT_EQ(again->getScale(), 1.0f);
    // A second game over shows the layer again.
    scene()->gotoOver();
    EXPECT_TRUE(over->isEnter());
}

TEST_F(loGameSceneTest, TheCardsHoldTheirButtons)
{
    // The pause buttons stand at fractions of the height, which is longest on the tall phone.
    for (const tw::Size frame : {tw::Size(750, 1334), tw::Size(1536, 2048), tw::Size(1080, 2520)}) {
        SCOPED_TRACE(frame.height);
        tw::View* view = tw::Director::getInstance()->getView();
        view->setFrameSize(frame.width, frame.height);
        // The design size has to be set before the scene is opened, since the layers are laid out
        // from it. The loop opens a fresh scene for each frame shape, so no position computed for
        // the last shape is reused.
        const tw::Size design = AppMain::designSizeFor(frame);
        view->setDesignResolutionSize(design.width, design.height, tw::ResolutionPolicy::SHOW_ALL);
        openGame();
        loPauseLayer* pause = scene()->getPauseLayer();
        pause->enter();
        cardfit::expectHeldByCard(blocktest::child(*pause, "panel"), {button(pause, "resume"), button(pause, "home")});
        pause->exit();
        scene()->gotoOver();
        tw::Node* panel = &blocktest::child(*scene()->getOverLayer(), "panel");
        cardfit::expectHeldByCard(*panel, {button(panel, "again"), button(panel, "home")});
    }
}

TEST_F(loGameSceneTest, HomeFromTheResultOrThePauseLayerGoesBackToANewHub)
{
    struct Case {
        const char* name;
        bool result;
        bool byEscape;
    };
    // On the pause layer Escape resumes (its own test); on the result layer it is the home button.
    for (const Case& c : {Case{"result, home button", true, false}, Case{"result, Escape", true, true},
                          Case{"pause, home button", false, false}}) {
        SCOPED_TRACE(c.name);
        openGame();
        tw::Node* parent = nullptr;
        if (c.result) {
            scene()->gotoOver();
            parent = &blocktest::child(*scene()->getOverLayer(), "panel");
        } else {
            scene()->getPauseLayer()->enter();
            parent = scene()->getPauseLayer();
        }
        // Entering the result layer plays its own sound, which must not be counted with the
        // button's click.
        playedEffects();
        if (c.byEscape) {
            tw::EventKeyboard escape(tw::KeyCode::ESCAPE, true);
            tw::Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&escape);
        } else {
            // No release is sent: the button acts on touch-down, so the next scene must already be
            // set when the press returns.
            press(button(parent, "home"));
        }
        EXPECT_TRUE(showsHubNext());
        EXPECT_EQ(playedEffects(), std::vector<std::string>{"10/sound/btn.mp3"});
        // One frame lets the director swap the scenes, after which the hub is the running one and
        // the next case can open a game over it.
        runFrames(1);
        const tw::Node* shown = tw::Director::getInstance()->getRunningScene()->getChildren().front();
        EXPECT_NE(dynamic_cast<const MXMainScene*>(shown), nullptr);
    }
}

} // namespace
