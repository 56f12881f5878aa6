/*
 * Lays out the result card once in the constructor and fills in its numbers each time enter()
 * runs. Presses come back through SixOverlay to onButton(), which tells the buttons apart by tag.
 * The scores are read from the store, not from the board.
 */
#include "hex/SixOverLayer.h"

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "engine/scene/Director.h"
#include "hex/SixGameScene.h"
#include "hex/SixSoundManager.h"
#include "hex/SixSprites.h"
#include "hex/SixTetrisLayer.h"
#include "hex/SixUserData.h"

namespace {

// Measured in the layer, while the heights below are measured inside the panel, so moving the
// panel takes the buttons and numbers along.
constexpr float kPanelRaise = 80.0f;
constexpr float kButtonY = 100.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kScoreY = 353.0f;
constexpr float kBestY = 222.0f;
constexpr float kTitleHeightFraction = 0.6f;
constexpr float kNumberSize = 70.0f;
// The result card is white: its score in ink, its best in the deep gold of every best score.
constexpr tw::Color4B kInk{0x1F, 0x2A, 0x44, 0xFF};
constexpr tw::Color4B kGoldDeep{0xB8, 0x7A, 0x0C, 0xFF};

// The "0" stands only until enter() writes the stored number.
tw::Label* addNumber(tw::Node* panel, float y, const tw::Color4B& colour)
{
    tw::Label* label = tw::Label::createWithTTF("0", "num.ttf", kNumberSize);
    label->setTextColor(colour);
    label->setPosition(panel->getContentSize().width / 2.0f, y);
    panel->addChild(label);
    return label;
}

} // namespace

SixOverLayer* SixOverLayer::create(SixTetrisLayer* board)
{
    return tw::createAutoreleased(new SixOverLayer(board), true);
}

SixOverLayer::SixOverLayer(SixTetrisLayer* board) : SixOverlay(board)
{
    setName("SixOverLayer");
    const tw::Size window = tw::Director::getInstance()->getWinSize();
    tw::Sprite* panel = createFileSprite("bg_over.png");
    panel->setName("panel");
    panel->setPosition(window.width / 2.0f, window.height / 2.0f + kPanelRaise);
    addChild(panel);
    const tw::Size size = panel->getContentSize();
    tw::Sprite* title = createFileSprite("score.png");
    title->setPosition(size.width / 2.0f, size.height * kTitleHeightFraction);
    panel->addChild(title);
    tw::ui::Button* home = addButton(panel, "6res/mxbtn_home.png", kTagHome, {0.0f, kButtonY});
    tw::ui::Button* again = addButton(panel, "6res/mxbrn_next.png", kTagAgain, {0.0f, kButtonY});
    // The widths are known only once the buttons exist, so both start at x = 0 and are placed
    // here. Each centre moves out by half its own width plus the gap: buttons 120 wide stand 80 to
    // either side of the middle, with 40 between their edges.
    home->setPositionX(size.width / 2.0f - home->getContentSize().width / 2.0f - kButtonGap);
    again->setPositionX(size.width / 2.0f + again->getContentSize().width / 2.0f + kButtonGap);
    score_ = addNumber(panel, kScoreY, kInk);
    best_ = addNumber(panel, kBestY, kGoldDeep);
    // Escape is "back" on every screen: here it is the home button.
    addKeys({again, home}, [home] { FocusRing::pressAsTouch(home); });
}

void SixOverLayer::enter()
{
    // Cleared as soon as the result shows, so leaving by Home or closing the app here does not
    // bring the ended game back.
    board()->resetData();
    Advertisement::showIntersAd();
    // Clearing the stored game leaves this score in place and zeroes only the last score, so the
    // last score would be the wrong one to show here.
    score_->setString(std::to_string(SixUserData::getSocre()));
    best_->setString(std::to_string(SixUserData::getBestScore()));
    SixOverlay::enter();
}

void SixOverLayer::onButton(int tag)
{
    auto* director = tw::Director::getInstance();
    if (tag == kTagAgain) {
        // Cleared before the new scene is built, so that nothing created there finds the ended
        // game.
        board()->resetData();
        // This layer's scene is on its way out from here on, and the calls after it use no member
        // of the layer.
        director->replaceScene(SixGameScene::createScene());
        Advertisement::showIntersAd();
        SixSoundManager::getInstance()->playBGM(1);
    } else if (tag == kTagHome) {
        HubLink::replaceWithHub();
    }
}
