/*
 * Builds the whole screen in the constructor, then only refreshes the labels and moves the pause
 * and result layers on and off. The board reports back through the loBoardOwner calls, and both
 * numbers are then read again from its model, so the scene keeps no score of its own. The order of
 * construction matters: the bar comes before the pause button it carries, and the board before the
 * two layers and the key node that take it.
 */
#include "block/loGameScene.h"

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "block/loArt.h"
#include "block/loButton.h"
#include "block/loKeyboardPlay.h"
#include "block/loOverLayer.h"
#include "block/loPauseLayer.h"
#include "block/loSoundManager.h"
#include "block/loTetrisLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kBackgroundZ = -1;
constexpr float kBestInset = 75.0f;
constexpr float kBestRowShift = 18.0f;
constexpr float kBestSize = 32.0f;
constexpr float kScoreSize = 72.0f;
constexpr int kPauseButtonTag = 1001;

tw::Label* addNumber(tw::Node* parent, const char* name, float size, const tw::Vec2& position)
{
    tw::Label* label = tw::Label::createWithTTF("0", loArt::kNumberFont, size);
    label->setTextColor(tw::Color4B::WHITE);
    label->setName(name);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

} // namespace

tw::Scene* loGameScene::createScene()
{
    auto* scene = tw::Scene::create();
    scene->addChild(create());
    return scene;
}

loGameScene* loGameScene::create() { return tw::createAutoreleased(new loGameScene(), true); }

loGameScene::loGameScene()
{
    setName("block");
    addBackground();
    tw::Node* bar = addTopBar();

    m_board = loTetrisLayer::create(this);
    addChild(m_board, kBoardZ);
    m_pause = loPauseLayer::create(m_board);
    addChild(m_pause, kPauseZ);
    // Both layers are sent off as soon as they are added, so a new game starts with neither on
    // show.
    m_pause->exit();
    m_over = loOverLayer::create(m_board);
    addChild(m_over, kOverZ);
    m_over->exit();

    tw::ui::Button* pause = loButton::create(
        "10res/btn_pause.png", kPauseButtonTag,
        [this](tw::Ref* sender, tw::ui::TouchEventType type) { onPauseButton(sender, type); });
    pause->setName("pauseButton");
    // These are the bar's own coordinates, as the button is its child and scales with it.
    pause->setPosition(pause->getContentSize().width, bar->getContentSize().height / 2);
    bar->addChild(pause);
    // Escape with no piece held is the pause button's touch.
    m_board->addChild(loKeyboardPlay::create(m_board, [pause] { FocusRing::pressAsTouch(pause); }), kKeysZ);
}

void loGameScene::addBackground()
{
    auto* director = tw::Director::getInstance();
    const tw::Size visible = director->getVisibleSize();
    tw::Sprite* background = loArt::file("bg_game.png", loArt::kBackground);
    const tw::Size image = background->getContentSize();
    background->setPosition(director->getVisibleOrigin() + visible.toVec2() / 2);
    // Each axis has its own scale, so the picture fills the visible area even when the proportions
    // differ. A 750 x 1334 image on a 750 x 1624 area is scaled by 1 across and about 1.22 up.
    background->setScale(visible.width / image.width, visible.height / image.height);
    addChild(background, kBackgroundZ);
}

tw::Node* loGameScene::addTopBar()
{
    auto* director = tw::Director::getInstance();
    const tw::Size win = director->getWinSize();
    tw::Sprite* bar = loArt::frame("10res/bg_top.png", loArt::kTopBar);
    bar->setName("topBar");
    // Hung from the middle of its top edge, the bar stays against the top of the window whatever
    // its scale.
    bar->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE_TOP);
    bar->setPosition(win.width / 2, win.height);
    bar->setScale(director->getVisibleSize().width / bar->getContentSize().width);
    addChild(bar, kTopBarZ);

    const tw::Size size = bar->getContentSize();
    // With the 750 x 104 art the best score sits at (675, 34) and its caption at (675, 70).
    m_bestLabel = addNumber(bar, "best", kBestSize, {size.width - kBestInset, size.height / 2 - kBestRowShift});
    tw::Sprite* caption = loArt::file("mxtop.png", loArt::kBestCaption);
    caption->setPosition(size.width - kBestInset, size.height / 2 + kBestRowShift);
    bar->addChild(caption);
    m_scoreLabel = addNumber(bar, "score", kScoreSize, size.toVec2() / 2);
    return bar;
}

void loGameScene::onEnter()
{
    tw::Layer::onEnter();
    loSoundManager::getInstance()->playBGM(1);
    showScores();
}

// The delta is ignored: the labels are rewritten from the model's totals, so a repeated report
// does no harm.
void loGameScene::onScoreChange(int) { showScores(); }

void loGameScene::showScores()
{
    m_scoreLabel->setString(std::to_string(m_board->getModel().getScore()));
    m_bestLabel->setString(std::to_string(m_board->getModel().getBestScore()));
}

void loGameScene::gotoOver()
{
    // The board gets this scene while the constructor is still running and m_over is null, so a
    // report that early is dropped. A second report while the result layer is on show is dropped
    // too, which keeps the sound from playing twice.
    if (!m_over || m_over->isEnter()) {
        return;
    }
    m_over->enter();
    loSoundManager::getInstance()->stopBGM();
    loSoundManager::getInstance()->playOver();
}

void loGameScene::onPauseButton(tw::Ref* sender, tw::ui::TouchEventType type)
{
    // Once the game is over the result layer is on its way: nothing to pause.
    if (!loButton::pressedDown(sender, type) || m_board->isOver()) {
        return;
    }
    m_pause->enter();
    Advertisement::showIntersAd();
    loSoundManager::getInstance()->playBtn();
}
