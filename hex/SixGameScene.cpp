/*
 * Assembles the Hex game scene and carries events between the board, the pause layer and the
 * result layer. The constructor builds everything once and leaves both overlays exited; pauseGame
 * and gotoOver enter them later. The board reports back through its owner, which is this scene.
 * The labels read their numbers from SixUserData and not from the board, so points have to be
 * stored before onScoreChange is called.
 */
#include "hex/SixGameScene.h"

#include <algorithm>

#include "app/Advertisement.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "hex/SixKeyboardPlay.h"
#include "hex/SixOverLayer.h"
#include "hex/SixPauseLayer.h"
#include "hex/SixSoundManager.h"
#include "hex/SixSprites.h"
#include "hex/SixTetrisLayer.h"
#include "hex/SixUserData.h"

namespace {

constexpr const char* kNumberFont = "num.ttf";
constexpr float kScoreSize = 72.0f;
constexpr float kBestSize = 32.0f;
// The best score and its caption sit this far in from the bar's right end, one above the other.
constexpr float kBestInset = 75.0f;
// The score sits 18 below the bar's middle and the caption 18 above it, 36 apart.
constexpr float kBestHalfGap = 18.0f;

} // namespace

tw::Scene* SixGameScene::createScene()
{
    auto* scene = tw::Scene::create();
    scene->addChild(create());
    return scene;
}

SixGameScene* SixGameScene::create() { return tw::createAutoreleased(new SixGameScene(), true); }

SixGameScene::SixGameScene()
{
    setName("SixGameScene");
    addBackground();
    tw::Node* bar = addTopBar();
    // The board comes before the pause layer, the result layer and the keyboard play, because each
    // of them is created with a pointer to it.
    board_ = SixTetrisLayer::create();
    board_->setOwner(this);
    addChild(board_, kBoardZ);
    pause_ = SixPauseLayer::create(board_);
    addChild(pause_, kPauseZ);
    pause_->exit();
    over_ = SixOverLayer::create(board_);
    addChild(over_, kOverZ);
    over_->exit();
    addPauseButton(bar);
    board_->addChild(SixKeyboardPlay::create(board_, [this] { pauseGame(); }), kCursorZ);
}

void SixGameScene::addBackground()
{
    auto* director = tw::Director::getInstance();
    const tw::Size visible = director->getVisibleSize();
    const tw::Vec2 origin = director->getVisibleOrigin();
    tw::Sprite* background = createFileSprite("bg_game.png");
    background->setPosition(origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f);
    const tw::Size image = background->getContentSize();
    // Each axis is scaled separately so that the picture fills the visible area: a 750 by 1334
    // image in a 1500 by 1334 area is scaled 2 by 1. An image without a size is left unscaled,
    // which avoids a division by zero.
    if (image.width > 0.0f && image.height > 0.0f) {
        background->setScale(visible.width / image.width, visible.height / image.height);
    }
    addChild(background, kBackgroundZ);
}

tw::Node* SixGameScene::addTopBar()
{
    auto* director = tw::Director::getInstance();
    const tw::Size window = director->getWinSize();
    tw::Sprite* bar = createFileSprite("mxbg_top.png");
    bar->setAnchorPoint(tw::Vec2::ANCHOR_MIDDLE_TOP);
    bar->setPosition(window.width / 2.0f, window.height);
    const tw::Size size = bar->getContentSize();
    // Only the width sets the scale, so the bar keeps its proportions. Its children are placed in
    // unscaled bar units and follow the scale: with a bar 750 wide shown at 1500, the best score
    // at 675 appears 1350 along.
    if (size.width > 0.0f) {
        bar->setScale(director->getVisibleSize().width / size.width);
    }
    addChild(bar, kTopBarZ);

    best_ = tw::Label::createWithTTF("0", kNumberFont, kBestSize);
    best_->setName("best");
    best_->setPosition(size.width - kBestInset, size.height / 2.0f - kBestHalfGap);
    bar->addChild(best_);
    tw::Sprite* caption = createFileSprite("mxtop.png");
    caption->setPosition(size.width - kBestInset, size.height / 2.0f + kBestHalfGap);
    bar->addChild(caption);

    score_ = tw::Label::createWithTTF("0", kNumberFont, kScoreSize);
    score_->setName("score");
    score_->setPosition(size.width / 2.0f, size.height / 2.0f);
    bar->addChild(score_);
    return bar;
}

void SixGameScene::addPauseButton(tw::Node* bar)
{
    auto* button = tw::ui::Button::create("mxbtn_pause.png", "mxbtn_pause.png", "mxbtn_pause.png");
    button->setName("pause");
    // One button width in from the bar's left end, in the bar's own units.
    button->setPosition(button->getContentSize().width, bar->getContentSize().height / 2.0f);
    // The captured pointer stays valid because the button belongs to the bar, which belongs to
    // this scene.
    button->addClickEventListener([this](tw::Ref*) { pauseGame(); });
    bar->addChild(button);
}

// Shared by the pause button and the keyboard play, so both ways of pausing behave alike.
void SixGameScene::pauseGame()
{
    pause_->enter();
    Advertisement::showIntersAd();
    SixSoundManager::getInstance()->playBtn();
}

void SixGameScene::onEnter()
{
    tw::Layer::onEnter();
    SixSoundManager::getInstance()->playBGM(1);
    // On entry the larger of the two stored scores is shown, so 0 and 120 show 120; later updates
    // use getSocre alone.
    showScores(std::max(SixUserData::getSocre(), SixUserData::getLastSocre()));
}

void SixGameScene::showScores(int score)
{
    score_->setString(std::to_string(score));
    // Read again on each call, so a best score raised by the latest drop shows at once.
    best_->setString(std::to_string(SixUserData::getBestScore()));
}

// The board's model has credited the points and stored them with the board.
void SixGameScene::onScoreChange(int) { showScores(SixUserData::getSocre()); }

void SixGameScene::gotoOver()
{
    // While the result layer is entered, further reports do nothing, so the music is not stopped
    // and the closing sound not played a second time.
    if (over_ && !over_->isEnter()) {
        // The game is over under the pause layer too: the result takes its place.
        pause_->exit();
        over_->enter();
        SixSoundManager::getInstance()->stopBGM();
        SixSoundManager::getInstance()->playOver();
    }
}
