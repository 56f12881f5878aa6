/*
 * Lays out the hub screen and turns touches and keys into game starts. A touch on a button, or a
 * digit key sent to that button as a touch, reaches dealBtnClick, which picks a goto method by the
 * button's tag. That method hands its GameStart row to startGame, which replaces the running
 * scene. The constructor adds the buttons before the keys because the focus ring collects them by
 * tag. The visibility of the quit notice is the state that tells a first Escape from a second.
 */
#include "hub/MXMainScene.h"

#include <iterator>
#include <vector>

#include "app/EnumGameName.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "app/ResourceUtil.h"
#include "app/TouchDownButton.h"
#include "hub/OpeningCounter.h"
#include "block/loGameScene.h"
#include "block/loSoundManager.h"
#include "block/loUserData.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/events/KeyboardListener.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionSlideInFromBottom.h"
#include "hex/SixGameScene.h"
#include "hex/SixSoundManager.h"
#include "hex/SixUserData.h"
#include "sudoku/screens/MainScene.h"
#include "sudoku/screens/SoundManager.h"
#include "twenty/ZOMainScene.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOUserData.h"

namespace {

// The background lies below the logo and the buttons, which are added at 0; the focus ring and the
// notice use kKeysZ to lie above them.
constexpr int kBackgroundZ = -10;
constexpr int kKeysZ = 10;
constexpr float kNoticeFontSize = 36.0f;
constexpr float kNoticeHeightFraction = 0.05f;
const tw::Color4B kNoticeInk{0x1F, 0x2A, 0x44, 0xFF};
// The buttons that digit keys 1 … 4 press.
constexpr int kTagOfDigit[] = {MXMainScene::kTagSudoku, MXMainScene::kTagBlock, MXMainScene::kTagTwenty,
                               MXMainScene::kTagHexagon};
constexpr float kGameSlideSeconds = 0.5f;

// How the hub starts one game, in this order: search paths, sprite sheet, opening counters and
// sounds (prepare), then the new scene. A game that is not built yet has no createScene: the hub
// logs and stays. Each game fills its own row.
struct GameStart {
    const char* title;
    EnumGameName game;
    const char* spriteSheet;    // null when the game's scene loads its own
    void (*prepare)();          // the game's opening counters and sound preload, if any
    tw::Scene* (*createScene)();
    bool slideIn;
};

// Both pointers are null, so startGame skips the sheet and the preparation: LaunchLayer::initGame
// has already counted the opening and preloaded these sounds.
constexpr GameStart kSudokuStart{"Sudoku", GAME_NAME_SUDOKU, nullptr, nullptr, MainScene::createScene, true};
// The Block game's opening counters (capped at 5), then its sounds.
void prepareBlock()
{
    countOpening<loUserData>(5);
    loSoundManager::getInstance()->preload();
}

constexpr GameStart kBlockStart{"Block", GAME_NAME_BLOCK, "10res/all_image.plist", prepareBlock,
                                loGameScene::createScene, false};
// The Twenty game's opening counters (capped at 3), then its sounds.
void prepareTwenty()
{
    countOpening<ZOUserData>(3);
    ZOSoundManager::getInstance()->preload();
}

constexpr GameStart kTwentyStart{"Twenty", GAME_NAME_TWENTY, nullptr, prepareTwenty, ZOMainScene::createScene,
                                 false};
// The Hex game's opening counters (capped at 5), then its sounds.
void prepareHexagon()
{
    countOpening<SixUserData>(5);
    SixSoundManager::getInstance()->preload();
}

constexpr GameStart kHexagonStart{"Hexagon", GAME_NAME_HEXAGON, "6res/all_image.plist", prepareHexagon,
                                  SixGameScene::createScene, false};

// The search paths come first so that the sheet, the sounds and the scene are looked up in the
// chosen game's folders. The running scene is replaced last, once the new one is known to exist.
void startGame(const GameStart& start)
{
    ResourceUtil::initLocal(start.game);
    if (start.spriteSheet) {
        tw::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(start.spriteSheet);
    }
    if (start.prepare) {
        start.prepare();
    }
    // A row without a factory and a factory that returns null are treated alike: the title is
    // logged and the hub stays on screen.
    tw::Scene* scene = start.createScene ? start.createScene() : nullptr;
    if (!scene) {
        tw::log("%s not available yet", start.title);
        return;
    }
    auto* director = tw::Director::getInstance();
    if (start.slideIn) {
        director->replaceScene(tw::TransitionSlideInFromBottom::create(kGameSlideSeconds, scene));
    } else {
        director->replaceScene(scene);
    }
}

} // namespace

tw::Scene* MXMainScene::createScene()
{
    // Whoever shows the hub makes it the games' way home too (tests start here without AppMain).
    HubLink::registerHub(createScene);
    auto* scene = tw::Scene::create();
    scene->addChild(create());
    return scene;
}

MXMainScene* MXMainScene::create()
{
    return tw::createAutoreleased(new MXMainScene(), true);
}

// The height fractions fall from 0.60 to 0.15, which puts the buttons in the same top-to-bottom
// order as the digits in kTagOfDigit. addKeys must come last, since it looks up the buttons added
// here.
MXMainScene::MXMainScene()
{
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    addBackground();
    if (auto* logo = tw::Sprite::create("MXLOGO1.png")) {
        logo->setPosition(0.5f * win.width, 0.82f * win.height);
        addChild(logo, 0);
    }
    addButton("btn_shudu.png", kTagSudoku, 0.60f);
    addButton("btn_1010.png", kTagBlock, 0.45f);
    addButton("btn_20.png", kTagTwenty, 0.30f);
    addButton("btn_lbx.png", kTagHexagon, 0.15f);
    addKeys();
}

void MXMainScene::addKeys()
{
    std::vector<tw::Node*> buttons;
    // A button whose image could not be loaded was not added, so it is left out and the ring gets
    // the remaining ones in digit order.
    for (int tag : kTagOfDigit) {
        if (tw::Node* button = getChildByTag(tag)) {
            buttons.push_back(button);
        }
    }
    addChild(FocusRing::create(buttons), kKeysZ);

    const tw::Size win = tw::Director::getInstance()->getWinSize();
    tw::Label* notice = tw::Label::createWithTTF(kQuitNoticeText, "text.ttf", kNoticeFontSize);
    notice->setName("quitNotice");
    notice->setTextColor(kNoticeInk);
    notice->setPosition(0.5f * win.width, kNoticeHeightFraction * win.height);
    // escapeToQuit reads this flag as its state, so the notice must start hidden; otherwise the
    // very first Escape would quit.
    notice->setVisible(false);
    addChild(notice, kKeysZ);

    auto* keys = tw::KeyboardListener::create();
    keys->onKeyPressed = [this](tw::EventKeyboard* event, tw::Event*) { return onKeyPressed(event); };
    tw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Returns true for the keys the hub uses and false for the rest. Escape counts as used even where
// the application cannot quit.
bool MXMainScene::onKeyPressed(tw::EventKeyboard* event)
{
    if (event->getKeyCode() == tw::KeyCode::ESCAPE) {
        escapeToQuit();
        return true;
    }
    const int digit = tw::digitOf(event->getKeyCode());
    // The table has four entries, so 1 to 4 pass and 0 or 5 is refused before indexing. Digit 3
    // reads index 2, which is kTagTwenty.
    if (digit < 1 || digit > static_cast<int>(std::size(kTagOfDigit))) {
        return false;
    }
    FocusRing::pressAsTouch(getChildByTag(kTagOfDigit[digit - 1]));
    return true;
}

// A visible notice means that an earlier press is still within its time, so this press quits. Once
// the Hide action has run, the next press counts as a first one again.
void MXMainScene::escapeToQuit()
{
    if (!tw::Application::canQuit()) {
        return;
    }
    tw::Node* notice = getChildByName("quitNotice");
    if (notice->isVisible()) {
        tw::Application::requestQuit();
        return;
    }
    notice->setVisible(true);
    // Clears a leftover timer, so the notice stays for the full kQuitNoticeSeconds counted from
    // this press.
    notice->stopAllActions();
    notice->runAction(tw::Sequence::create(tw::DelayTime::create(kQuitNoticeSeconds), tw::Hide::create()));
}

void MXMainScene::addBackground()
{
    auto* background = tw::Sprite::create("mxbg_main.jpg");
    if (!background) {
        return;
    }
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    const tw::Size image = background->getContentSize();
    background->setPosition(0.5f * win.width, 0.5f * win.height);
    // Width and height are scaled separately, so the picture fills the window even if its aspect
    // changes: a 750 x 1334 image in a 1000 x 1334 window gets the scales 1.33 and 1. The test
    // keeps an image without area from causing a division by zero.
    if (image.width > 0.0f && image.height > 0.0f) {
        background->setScale(win.width / image.width, win.height / image.height);
    }
    addChild(background, kBackgroundZ);
}

void MXMainScene::addButton(const char* image, int tag, float heightFraction)
{
    // The same image serves all three button states; the pressed look comes from the scaling done
    // by TouchDownButton.
    auto* button = tw::ui::Button::create(image, image, image);
    if (!button) {
        return;
    }
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    // The tag is the link to the rest of the class: dealBtnClick chooses the game by it, and the
    // digit keys and the focus ring find the button by it.
    button->setTag(tag);
    button->setPosition(0.5f * win.width, heightFraction * win.height);
    button->addTouchEventListener(
        [this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); });
    addChild(button, 0);
}

void MXMainScene::dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type)
{
    // The helper handles the scaling for each event and returns the button for the touch-down
    // alone, so the release that follows does not start the game a second time.
    const tw::ui::Button* button = TouchDownButton::pressedDown(sender, type);
    if (!button) {
        return;
    }
    SoundManager::getInstance()->playBtn();
    switch (button->getTag()) {
    case kTagSudoku:
        gotoSudoku();
        break;
    case kTagBlock:
        gotoBlock();
        break;
    case kTagTwenty:
        gotoTwenty();
        break;
    case kTagHexagon:
        gotoHexagon();
        break;
    default:
        break;
    }
}

void MXMainScene::gotoSudoku()
{
    startGame(kSudokuStart);
}

void MXMainScene::gotoBlock()
{
    startGame(kBlockStart);
}

void MXMainScene::gotoTwenty()
{
    startGame(kTwentyStart);
}

void MXMainScene::gotoHexagon()
{
    startGame(kHexagonStart);
}
