// The Twenty game as the hub starts it, on the shipped layouts and the built art: the screens, the
// top bar, pause, result, next game, home, sound and the store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/HubLink.h"
#include "hub/MXMainScene.h"
#include "engine/platform/RegistryBridge.h"
#include "engine/scene/Director.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "tests/app/CardFit.h"
#include "tests/twenty/TwentyTestEnv.h"
#include "twenty/ZOBgLayerController.h"
#include "twenty/ZOGameLayerController.h"
#include "twenty/ZOMainScene.h"
#include "twenty/ZOOverLayerController.h"
#include "twenty/ZOPauseLayerController.h"
#include "twenty/ZOTopLayerController.h"
#include "twenty/ZOUserData.h"

namespace {

using twenty_test::board;
using twenty_test::runFrames;
using twenty_test::soundCalls;

// The 3s at (4, 2) and (4, 3) are the one pair on this board. Merging them scores 3 + 3 = 6, and
// the 3 that then falls to (3, 3) lands beside the 3 at (3, 4), so a move remains whatever the
// refill draws and the game goes on.
const std::vector<std::string> kPairOf3s = {"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 3 1"};
// The one pair is in the top row: a tap on it scores 24 + 24 = 48 and makes a 25, which ends the
// game.
const std::vector<std::string> kPairOf24s = {"24 24 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 2 1"};
constexpr const char* kActivity = "com/tarnwick/puzzle/AppActivity";

// Tests drive the real screens through the director and read the results back from labels,
// singletons and the store. A test calls enterFromHub() before it uses `game`, matrix() or the tap
// helpers, since `game` is null until then.
class ZOScreensTest : public twenty_test::TwentyTest {
protected:
    void SetUp() override
    {
        TwentyTest::SetUp();
        // The interstitial gate lives for the process: each test starts a day after the last.
        static long start = tw::PlatformClock::kDefaultStartSeconds;
        // The static keeps its value although gtest builds a new fixture for each test, so the
        // days add up: the first test starts at the default plus 86400 seconds, the second at the
        // default plus 172800.
        start += 86400;
        tw::PlatformClock::setHeadlessStart(start);
        useBuiltResources();
        bridge = tw::RegistryBridge::install();
        // The callback holds `this` and counts the interstitials the game asks for. It must not be
        // called once the fixture is gone, which is why TearDown installs the bridge anew.
        bridge->registerStaticMethod(kActivity, "showInterAd", "()V", [this] { ++interstitials; });
        // The home button goes back through the frame's link, which the hub fills at start-up.
        HubLink::registerHub(MXMainScene::createScene);
    }
    void TearDown() override
    {
        // The link is static and would outlast the test, so it is emptied before the base class
        // tears down the rest.
        HubLink::registerHub(nullptr);
        tw::RegistryBridge::install();
        TwentyTest::TearDown();
    }

    // The hub, then its Twenty button's game, one frame later.
    void enterFromHub()
    {
        auto* director = tw::Director::getInstance();
        director->replaceScene(MXMainScene::createScene());
        // The new scene is read back as the running one after a frame, so the frame has to come
        // between replaceScene and the cast. The same holds after gotoTwenty below.
        runFrames(1);
        auto* hub = dynamic_cast<MXMainScene*>(director->getRunningScene()->getChildren().front());
        ASSERT_NE(hub, nullptr);
        hub->gotoTwenty();
        runFrames(1);
        // Each call replaces the pointer. Controllers, nodes and boards taken from an earlier game
        // belong to that game and have to be fetched again after entering.
        game = dynamic_cast<ZOMainScene*>(director->getRunningScene()->getChildren().front());
        ASSERT_NE(game, nullptr);
    }

    // Asks the controller each time instead of keeping the board, because the next game puts a new
    // matrix in place of the old one.
    ZOTileMatrix* matrix() const { return game->getGameController()->getMatrix(); }

    // Searches by name below the controller's layer. Tests check the result for null before they
    // lean on it, so a renamed node in a layout shows up as a failed check.
    template <class T>
    T* child(const LayerController* controller, const char* name) const
    {
        return tw::ui::Helper::seekByName<T>(controller->getLayer(), name);
    }
    std::string text(const LayerController* controller, const char* name) const
    {
        const auto* label = child<tw::ui::Text>(controller, name);
        // A missing label gives a text that no expected score equals, so the comparison fails with
        // a readable message instead of a null access.
        return label ? label->getString() : "(missing)";
    }

    // A whole tap with finger 0: down, one frame, up, one frame. Whatever the tap starts has
    // therefore run for at least one frame when this returns, so the tests compare animations with
    // bounds after a tap and exact values after a longer run.
    static void touch(const tw::Vec2& at)
    {
        auto* director = tw::Director::getInstance();
        director->handleTouch(tw::EventTouch::EventCode::BEGAN, 0, at);
        runFrames(1);
        director->handleTouch(tw::EventTouch::EventCode::ENDED, 0, at);
        runFrames(1);
    }
    static void click(const tw::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const tw::Size size = node->getContentSize();
        // The middle is taken in the node's own space and then converted, so the node's scale,
        // anchor and parents are accounted for. The touch goes through the director, not straight
        // to the button, so a screen lying above can take it first.
        touch(node->convertToWorldSpace(tw::Vec2(size.width / 2, size.height / 2)));
    }
    // The cell's centre is given in the board's space. On the phone, cell (0, 0) has its centre at
    // (71.1, 651.6), and with the board at (21, 236) the touch lands at (92.1, 887.6).
    void tapCell(int row, int column) { touch(matrix()->convertToWorldSpace(ZOTileMatrix::getPositionByIndec(row, column))); }

    // The screen's node sits at the centre of the window, or off to its right.
    static bool isCentred(const LayerController* controller)
    {
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        // Both the flag and the place must agree; a screen that is marked as shown but still
        // parked fails here.
        return controller->isShow() && controller->getLayer()->getPosition() == tw::Vec2(win.width / 2, win.height / 2);
    }
    static bool isAway(const LayerController* controller)
    {
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        // The parking place is measured by the window's height, not its width: a window 1334 high
        // parks the screen at (2668, 0), beyond the right edge of a portrait window.
        return !controller->isShow() && controller->getLayer()->getPosition() == tw::Vec2(2 * win.height, 0);
    }

    // Ends the game through the board: the two 24s make a 25.
    void playTo25()
    {
        // Needs a game that is running with nothing over the board. The tap takes two frames, so
        // the result screen is already in motion when this returns.
        matrix()->setNumbers(board(kPairOf24s));
        tapCell(0, 0);
    }

    tw::RegistryBridge* bridge = nullptr;
    // Grows by one whenever the game calls showInterAd through the bridge.
    int interstitials = 0;
    // Not owned: the running scene holds it, and it is stale once that scene is replaced.
    ZOMainScene* game = nullptr;
    // As a member it captures from the fixture's construction, before SetUp, so messages from
    // loading the layouts are included.
    tw::ScopedLogCapture logs;
};

TEST_F(ZOScreensTest, TheHubStartsAGameAtOnceWithTheBoardOnItsFrame)
{
    struct Case {
        float frameWidth;
        float frameHeight;
    };
    // On the phone the board sits at (21, 236); wider screens centre it and its touch rectangle.
    const Case cases[] = {{750, 1334}, {1536, 2048}, {1080, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        twenty_test::setFrame(c.frameWidth, c.frameHeight);
        enterFromHub();
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        // The offset of 354 puts the board at 21 in a window 750 wide, since 375 - 354 = 21. The
        // same sum gives its left edge in wider windows.
        const float boardX = win.width / 2 - 354.0f;
        EXPECT_TRUE(ZOGameManager::getInstance()->isStarted());
        EXPECT_EQ(GameData::getInstance()->getScore(), 0);
        EXPECT_EQ(text(game->getTopController(), "score"), "0");
        EXPECT_TRUE(isCentred(game->getBgController()));
        EXPECT_TRUE(isCentred(game->getGameController()));
        EXPECT_TRUE(isCentred(game->getTopController()));
        EXPECT_TRUE(isAway(game->getOverController()));
        EXPECT_TRUE(isAway(game->getPauseController()));

        const tw::Vec2 corner = matrix()->convertToWorldSpace(tw::Vec2::ZERO);
        // The phone's value is written out, so that a mistake in the sum above cannot hide a moved
        // board there.
        EXPECT_NEAR(corner.x, c.frameWidth == 750 ? 21.0f : boardX, 1e-3f);
        EXPECT_NEAR(corner.y, 236.0f, 1e-3f);
        EXPECT_EQ(game->getBgController()->getBg_pos(), matrix()->getPosition());
        // The touch rectangle is compared in window space. If it stayed at the phone's place on a
        // wide screen, taps on the right columns would fall outside it.
        EXPECT_EQ(matrix()->getTouchRect().origin, corner);
        EXPECT_EQ(matrix()->getNumbers().size(), 25u);
        const tw::Node* frame = child<tw::Node>(game->getBgController(), "game_bg");
        ASSERT_NE(frame, nullptr);
        // The frame's rim surrounds the cells evenly.
        const tw::Rect box = frame->getBoundingBox();
        // Five columns of 142.2 make 711. On the phone the rim runs from 21 - 12 = 9 to 21 + 711 +
        // 12 = 744.
        EXPECT_NEAR(box.getMinX(), corner.x - 12.0f, 0.5f);
        EXPECT_NEAR(box.getMaxX(), corner.x + 711.0f + 12.0f, 0.5f);
        // The tolerance is wider here because the cells' middle lies 1.5 right of the window's: 21
        // + 355.5 = 376.5 against 375 on the phone.
        EXPECT_NEAR(box.getMidX(), win.width / 2, 2.0f);

        // A tap on the rightmost column reaches the board.
        matrix()->setNumbers(board({"1 3 2 1 3", "2 1 3 2 1", "3 2 1 3 2", "1 3 2 1 3", "2 1 3 2 2"}));
        // The two 2s at (4, 3) and (4, 4) give 4 points, starting from the 0 checked above.
        tapCell(4, 4);
        EXPECT_EQ(GameData::getInstance()->getScore(), 4);
    }
}

TEST_F(ZOScreensTest, TheTopBarIsTheBarOfBlockAndHex)
{
    // Their bars are 750 wide, scaled to the window's width, with pause at x 88, the score in the
    // middle and the best at x 675, all at the same heights.
    for (const tw::Size frame : {tw::Size(750, 1334), tw::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        twenty_test::setFrame(frame.width, frame.height);
        enterFromHub();
        const tw::Size win = tw::Director::getInstance()->getWinSize();
        const auto* panel = child<tw::Node>(game->getTopController(), "Panel");
        ASSERT_NE(panel, nullptr);
        // The panel is scaled as a whole, so a window 1000 wide would draw it at 1.333 and its 750
        // units would again fill the width.
        const float scale = win.width / 750.0f;
        EXPECT_FLOAT_EQ(panel->getScale(), scale);
        const tw::Rect bar = panel->getBoundingBox();
        // The bar's upper edge has to meet the top of the window, whatever height the scaling
        // gives it.
        EXPECT_NEAR(bar.getMaxY(), win.height, 1e-3f);
        EXPECT_NEAR(bar.size.width, win.width, 1e-3f);
        const struct {
            const char* name;
            tw::Vec2 onBar;
        } pieces[] = {{"btn_pause", {88, 52}},
                      {"score", {375, 52}},
                      {"top_score", {675, 34}},
                      {"caption_best", {675, 70}}};
        for (const auto& piece : pieces) {
            SCOPED_TRACE(piece.name);
            const auto* node = child<tw::Node>(game->getTopController(), piece.name);
            ASSERT_NE(node, nullptr);
            // Positions are in the panel's own units, before its scale, so the same numbers hold
            // for the phone and the tablet frame.
            EXPECT_EQ(node->getPosition(), piece.onBar);
        }
        EXPECT_EQ(child<tw::ui::Text>(game->getTopController(), "score")->getFontSize(), 72.0f);
        EXPECT_EQ(child<tw::ui::Text>(game->getTopController(), "top_score")->getFontSize(), 32.0f);
    }
}

TEST_F(ZOScreensTest, ScreensAreLayeredInTheirOrder)
{
    enterFromHub();
    // The order of this list must match the z-orders below, from the background up to the pause
    // screen, which lies above the result screen and the top bar.
    const LayerController* screens[] = {game->getBgController(), game->getGameController(), game->getTopController(),
                                        game->getOverController(), game->getPauseController()};
    const int z[] = {-10, 1, 2, 8, 15};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(screens[i]->getLayer()->getLocalZOrder(), z[i]) << i;
        // A local z-order ranks only siblings, so the five numbers mean something only while all
        // the layers hang on the same node.
        EXPECT_EQ(screens[i]->getLayer()->getParent(), game);
    }
    // Neither tag may have been logged since the fixture was built, so setting up the five screens
    // has to stay silent under both.
    EXPECT_FALSE(logs.contains("ZOLayout"));
    EXPECT_FALSE(logs.contains("LayoutLoader"));
}

TEST_F(ZOScreensTest, OpeningCountersStopAtThree)
{
    // Five entries in a row: the count climbs to 3 and then stays there.
    const int counts[] = {1, 2, 3, 3, 3};
    for (int expected : counts) {
        // Cleared before each entry, so that the true read afterwards can only come from entering
        // the game.
        ZOUserData::setCanShowPingJia(false);
        enterFromHub();
        EXPECT_EQ(ZOUserData::getGameCount(), expected);
        EXPECT_TRUE(tw::Settings::getInstance()->getBoolForKey("user_data_game_ingameZO"));
        EXPECT_TRUE(ZOUserData::canShowPingJia());
    }
}

TEST_F(ZOScreensTest, TheBestScoreFollowsTheScoreAtOnceAndIsStored)
{
    // Set before entering, because the label is expected to show the best score as soon as the
    // game is up.
    GameData::getInstance()->setBestScore(5);
    enterFromHub();
    EXPECT_EQ(text(game->getTopController(), "top_score"), "5");
    // Reading the recorded sounds also empties the record. Calls made while entering are dropped
    // here, and the next read holds just what the tap caused.
    soundCalls();
    matrix()->setNumbers(board(kPairOf3s));
    tapCell(4, 2);
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"playEffect 20/ZOmusic/pop.wav"});
    EXPECT_EQ(text(game->getTopController(), "score"), "6");
    // The merge's 6 passes the old best of 5, so both labels move with the same tap, without
    // waiting for the end of the game.
    EXPECT_EQ(text(game->getTopController(), "top_score"), "6");
    EXPECT_EQ(ZOUserData::getBestScore(), 6);
    // These two reads come from the store, so the values are saved by the merge itself and not
    // merely shown.
    EXPECT_EQ(ZOUserData::getScore(), 6);
}

TEST_F(ZOScreensTest, TheBestScoreStaysWhileTheScoreIsBelowIt)
{
    GameData::getInstance()->setBestScore(50);
    enterFromHub();
    matrix()->setNumbers(board(kPairOf3s));
    tapCell(4, 2);
    EXPECT_EQ(text(game->getTopController(), "score"), "6");
    // With 6 points against 50, the label and the stored best both have to keep the old value.
    EXPECT_EQ(text(game->getTopController(), "top_score"), "50");
    EXPECT_EQ(ZOUserData::getBestScore(), 50);
}

TEST_F(ZOScreensTest, PauseCoversTheBoardAndContinueGivesItBack)
{
    enterFromHub();
    auto* pauseButton = child<tw::ui::Button>(game->getTopController(), "btn_pause");
    const tw::Node* panel = child<tw::Node>(game->getPauseController(), "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(child<tw::Node>(game->getPauseController(), "btn_fb")->isVisible());
    soundCalls();

    // Six pauses in ten ask for an interstitial: the 48-bit generator decides.
    srand48(4);
    // A remainder from 0 to 5 is six cases in ten. The test draws the number first and then seeds
    // again, so the pause draws the same one; this holds as long as that is the first draw the
    // pause makes.
    const bool adExpected = lrand48() % 10 <= 5;
    srand48(4);
    click(pauseButton);
    EXPECT_TRUE(ZOGameManager::getInstance()->isPaused());
    EXPECT_TRUE(isCentred(game->getPauseController()));
    EXPECT_FALSE(pauseButton->isVisible());
    EXPECT_EQ(interstitials, adExpected ? 1 : 0);
    // Two frames into its pop.
    EXPECT_LT(panel->getScale(), 0.5f);
    // Twenty frames are enough for the pop to finish; the buttons are measured against the card at
    // full scale.
    runFrames(20);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    cardfit::expectHeldByCard(*panel, {child<tw::Node>(game->getPauseController(), "btn_home"),
                                       child<tw::Node>(game->getPauseController(), "btn_continue")});
    EXPECT_EQ(soundCalls(), std::vector<std::string>{"playEffect 20/ZOmusic/btn.wav"});

    // The shade keeps taps from the board.
    matrix()->setNumbers(board(kPairOf3s));
    // The same tap scores 6 after Continue further down, so the 0 here is due to the pause screen
    // and not to the board's numbers.
    tapCell(4, 2);
    EXPECT_EQ(GameData::getInstance()->getScore(), 0);

    click(child<tw::Node>(game->getPauseController(), "btn_continue"));
    EXPECT_FALSE(ZOGameManager::getInstance()->isPaused());
    EXPECT_TRUE(pauseButton->isVisible());
    // The pause flag drops with the click, but the screen takes some frames to leave. The board is
    // tapped once it is away.
    runFrames(20);
    EXPECT_TRUE(isAway(game->getPauseController()));
    tapCell(4, 2);
    EXPECT_EQ(GameData::getInstance()->getScore(), 6);
}

TEST_F(ZOScreensTest, TheResultScreenShowsTheScoresThenClearsTheStoredScore)
{
    GameData::getInstance()->setBestScore(30);
    enterFromHub();
    const LayerController* over = game->getOverController();
    const tw::Node* panel = child<tw::Node>(over, "Panel");
    const tw::Node* card = child<tw::Node>(over, "over_bg");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(card, nullptr);
    // Taken while the screen is still parked, since entering moves the panel and this is where the
    // slide has to end.
    const tw::Vec2 rest = panel->getPosition();
    soundCalls();

    playTo25();

    EXPECT_TRUE(ZOGameManager::getInstance()->isOver());
    EXPECT_TRUE(isCentred(over));
    // The labels keep 48 although the stored score below is already 0, so they have to be filled
    // before the store is cleared.
    EXPECT_EQ(text(over, "score"), "48");
    EXPECT_EQ(text(over, "best_score"), "48");
    // The order counts: the merge is heard first, then the end of the game.
    EXPECT_EQ(soundCalls(), (std::vector<std::string>{"playEffect 20/ZOmusic/pop.wav",
                                                      "playEffect 20/ZOmusic/gameover.wav"}));
    EXPECT_TRUE(tw::Settings::getInstance()->getBoolForKey("user_data_over_flagZO"));
    EXPECT_EQ(ZOUserData::getScore(), 0);
    EXPECT_EQ(ZOUserData::getBestScore(), 48);
    // Two frames into the slide and the unfolding.
    EXPECT_LT(panel->getPositionY(), rest.y);
    EXPECT_LT(card->getScaleY(), 0.1f);
    runFrames(30);
    EXPECT_EQ(panel->getPosition(), rest);
    EXPECT_FLOAT_EQ(card->getScaleY(), 1.0f);
    cardfit::expectHeldByCard(*card, {child<tw::Node>(over, "btn_home"), child<tw::Node>(over, "btn_next")});
    EXPECT_EQ(interstitials, 0);
    // By now 2 + 30 = 32 frames have passed since the tap began without an interstitial. After 54
    // more, 86 in all, exactly one must have been asked for.
    runFrames(54);
    EXPECT_EQ(interstitials, 1);

    // The finished board rests under the shade.
    const ZOTileMatrix::Numbers finished = matrix()->getNumbers();
    matrix()->setNumbers(board(kPairOf3s));
    tapCell(4, 2);
    // Had the tap reached the board, the 3 at (4, 2) would have become a 4.
    EXPECT_EQ(matrix()->getNumbers(), board(kPairOf3s));
    EXPECT_NE(finished, board(kPairOf3s));
}

TEST_F(ZOScreensTest, ThePanelSlidesUpFromBelowTheWindow)
{
    enterFromHub();
    const tw::Node* panel = child<tw::Node>(game->getOverController(), "Panel");
    const tw::Vec2 rest = panel->getPosition();
    // Called directly, nothing has moved yet: the panel starts at y = -100.
    game->getOverController()->enter();
    EXPECT_EQ(panel->getPosition(), tw::Vec2(rest.x, -100.0f));
    // Leaving by Next shrinks the panel to 0, so entering has to set the full scale again or a
    // second result would stay invisible.
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(child<tw::Node>(game->getOverController(), "over_bg")->getScaleY(), 0.0f);
}

TEST_F(ZOScreensTest, NextStartsANewGameUnderTheResultScreen)
{
    enterFromHub();
    const LayerController* over = game->getOverController();
    const tw::Node* panel = child<tw::Node>(over, "Panel");
    const tw::Vec2 rest = panel->getPosition();
    // The second round shows that the screen comes back whole after it has shrunk and gone away
    // once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        playTo25();
        runFrames(40);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
        EXPECT_EQ(panel->getPosition(), rest);
        // The reference keeps the old board alive after the controller drops it. Its parent can
        // then still be read, and the new board cannot be given the same address, which would
        // upset the comparison below.
        const tw::RefPtr<ZOTileMatrix> finished = matrix();
        soundCalls();

        click(child<tw::Node>(over, "btn_next"));
        // Just the first sound is pinned to the button; what the new game plays after it is left
        // open.
        EXPECT_EQ(soundCalls()[0], "playEffect 20/ZOmusic/btn.wav");
        EXPECT_TRUE(ZOGameManager::getInstance()->isStarted());
        EXPECT_NE(matrix(), finished);
        EXPECT_EQ(finished->getParent(), nullptr);
        EXPECT_EQ(GameData::getInstance()->getScore(), 0);
        EXPECT_EQ(text(game->getTopController(), "score"), "0");
        // Right after the click the new game already runs while the result screen is still in
        // place. It shrinks and parks itself during the next frames.
        EXPECT_TRUE(isCentred(over));
        runFrames(20);
        EXPECT_FLOAT_EQ(panel->getScale(), 0.0f);
        EXPECT_TRUE(isAway(over));
    }
}

TEST_F(ZOScreensTest, HomeLeadsToANewHubAndBackStartsANewGame)
{
    struct Case {
        const char* screen;
        bool fromPause;
    };
    for (const Case c : {Case{"pause", true}, Case{"result", false}}) {
        SCOPED_TRACE(c.screen);
        enterFromHub();
        matrix()->setNumbers(board(kPairOf3s));
        // Leaves a score of 6 and a changed board behind, so that the fresh values checked at the
        // end of the loop mean something.
        tapCell(4, 2);
        ASSERT_EQ(GameData::getInstance()->getScore(), 6);
        const LayerController* screen = nullptr;
        if (c.fromPause) {
            click(child<tw::Node>(game->getTopController(), "btn_pause"));
            screen = game->getPauseController();
        } else {
            playTo25();
            runFrames(40);
            screen = game->getOverController();
        }
        soundCalls();
        click(child<tw::Node>(screen, "btn_home"));
        EXPECT_EQ(soundCalls()[0], "playEffect 20/ZOmusic/btn.wav");
        // The change of scene needs a frame. From here until it is assigned again, `game` points
        // to the scene that was left and must not be used.
        runFrames(1);
        tw::Scene* running = tw::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        // The game's sheet went with its scene.
        EXPECT_EQ(tw::SpriteFrameCache::getInstance()->getSpriteFrameByName("res/1.png"), nullptr);

        auto* hub = dynamic_cast<MXMainScene*>(running->getChildren().front());
        ASSERT_NE(hub, nullptr);
        // Goes on from the hub that Home created, not through enterFromHub(), which would put
        // another hub in its place.
        hub->gotoTwenty();
        runFrames(1);
        game = dynamic_cast<ZOMainScene*>(tw::Director::getInstance()->getRunningScene()->getChildren().front());
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(ZOGameManager::getInstance()->isStarted());
        // The manager is shared by successive games, so a pause that was left through Home must
        // not carry over.
        EXPECT_FALSE(ZOGameManager::getInstance()->isPaused());
        EXPECT_EQ(GameData::getInstance()->getScore(), 0);
        EXPECT_NE(matrix()->getNumbers(), board(kPairOf3s));
    }
}

TEST_F(ZOScreensTest, WithTheSoundOffNothingPlaysAndTheSwitchStaysOff)
{
    // Switched off in the store before entering; the sound manager has to take the setting over
    // when the game starts.
    ZOUserData::setSoundSwitch(false);
    enterFromHub();
    EXPECT_FALSE(ZOSoundManager::getInstance()->getSoundSwitch());
    soundCalls();
    matrix()->setNumbers(board(kPairOf3s));
    tapCell(4, 2);
    click(child<tw::Node>(game->getTopController(), "btn_pause"));
    click(child<tw::Node>(game->getPauseController(), "btn_continue"));
    // Lets the pause screen leave, so that the tap in playTo25 reaches the board.
    runFrames(20);
    playTo25();
    runFrames(40);
    click(child<tw::Node>(game->getOverController(), "btn_next"));
    for (const std::string& call : soundCalls()) {
        // Searching backwards from position 0 matches only at the start of the text, so this means
        // "does not begin with playEffect". Other recorded calls are allowed.
        EXPECT_EQ(call.rfind("playEffect", 0), std::string::npos) << call;
    }
    const tw::Settings::Description stored = tw::Settings::getInstance()->describe("user_data_sound_switchZO");
    EXPECT_EQ(stored.value, "false");
    // The sound manager is a singleton and outlives this test, so the switch is turned on again
    // for those that follow.
    ZOSoundManager::getInstance()->setSoundSwitch(true);
}

TEST_F(ZOScreensTest, TheRatingPermissionIsWithdrawnFourTimesInTenAfterTwoGames)
{
    struct Case {
        int count;
        bool showPingJia;
        bool mayWithdraw;
    };
    // Two games are too few, and with three the stored setting must be true as well. Only the last
    // case leaves the decision to the draw.
    const Case cases[] = {{2, true, false}, {3, false, false}, {3, true, true}};
    for (const Case& c : cases) {
        for (long seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::to_string(c.count) + " seed " + std::to_string(seed));
            enterFromHub();
            // Entering raises the count and grants the permission, so the case's values have to be
            // written after it.
            ZOUserData::setGameCount(c.count);
            tw::Settings::getInstance()->setBoolForKey("user_data_game_pingjiaZO", c.showPingJia);
            ZOUserData::setCanShowPingJia(true);
            srand48(seed);
            // A remainder from 0 to 3 is four cases in ten. As with the pause, seeding again lets
            // enter() draw the number already seen here.
            const bool draw = lrand48() % 10 <= 3;
            srand48(seed);
            game->getOverController()->enter();
            EXPECT_EQ(ZOUserData::canShowPingJia(), !(c.mayWithdraw && draw));
        }
    }
}

} // namespace
