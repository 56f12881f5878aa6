/*
 * Builds the result card once, with its two numbers and two buttons, and fills in the numbers each
 * time it is shown. Both buttons share one handler, which tells them apart by tag. Again restarts
 * the board under the card and stays in the scene, while home leaves the scene for the hub.
 */
#include "block/loOverLayer.h"

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "block/loArt.h"
#include "block/loButton.h"
#include "block/loSoundManager.h"
#include "block/loTetrisLayer.h"
#include "block/loUserData.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPanelRaise = 80.0f;
// A share of the panel's height, while the Y values below are distances from its bottom edge. On
// the 700 high art the caption sits at 420, above the score at 353.
constexpr float kCaptionHeight = 0.6f;
constexpr float kButtonY = 100.0f;
constexpr float kButtonGap = 20.0f;
constexpr float kScoreY = 353.0f;
constexpr float kBestY = 222.0f;
constexpr float kNumberSize = 70.0f;

tw::Label* addNumber(tw::Node* panel, const char* name, float y, const tw::Color4B& colour)
{
    tw::Label* label = tw::Label::createWithTTF("0", loArt::kNumberFont, kNumberSize);
    label->setTextColor(colour);
    label->setName(name);
    label->setPosition(panel->getContentSize().width / 2, y);
    panel->addChild(label);
    return label;
}

} // namespace

loOverLayer* loOverLayer::create(loTetrisLayer* board)
{
    return tw::createAutoreleased(new loOverLayer(board), true);
}

loOverLayer::loOverLayer(loTetrisLayer* board) : loOverlay(board)
{
    setName("over");
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    // The card sits a little above the middle: on a window 1334 high its y is 667 + 80 = 747.
    tw::Sprite* panel = addPanel("bg_over.png", loArt::kOverPanel, win.height / 2 + kPanelRaise);
    const tw::Size size = panel->getContentSize();

    tw::Sprite* caption = loArt::file("score.png", loArt::kScoreCaption);
    caption->setPosition(size.width / 2, size.height * kCaptionHeight);
    panel->addChild(caption);

    const auto handler = [this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); };
    tw::ui::Button* home = loButton::create("10res/mxbtn_home.png", kTagHome, handler);
    home->setName("home");
    // Each button is moved out from the middle by half its own width plus the gap, so 40 units
    // stay free between them whatever their widths.
    home->setPosition(size.width / 2 - home->getContentSize().width / 2 - kButtonGap, kButtonY);
    panel->addChild(home);
    tw::ui::Button* again = loButton::create("10res/mxbrn_next.png", kTagAgain, handler);
    again->setName("again");
    again->setPosition(size.width / 2 + again->getContentSize().width / 2 + kButtonGap, kButtonY);
    panel->addChild(again);

    m_scoreLabel = addNumber(panel, "score", kScoreY, loArt::kInk);
    m_bestLabel = addNumber(panel, "best", kBestY, loArt::kGoldDeep);
    // Escape is "back" on every screen: here it is the home button.
    addKeys({again, home}, [home] { FocusRing::pressAsTouch(home); });
}

void loOverLayer::enter()
{
    Advertisement::showIntersAd();
    // The numbers come from the stored data and not from the board's model, so the last drop must
    // have been stored before this runs.
    m_scoreLabel->setString(std::to_string(loUserData::getSocre()));
    m_bestLabel->setString(std::to_string(loUserData::getBestScore()));
    showDimmed();
}

void loOverLayer::dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type)
{
    // Null means the event is not a press to act on, so one touch does not run the action twice.
    const tw::ui::Button* button = loButton::pressedDown(sender, type);
    if (!button) {
        return;
    }
    loSoundManager::getInstance()->playBtn();
    switch (button->getTag()) {
    case kTagAgain:
        // The board is made new before the card leaves, so the finished game is not uncovered.
        m_board->restart();
        exit();
        Advertisement::showIntersAd();
        // The scene stopped the music when the game ended, and its onEnter does not run again for
        // a restart, so the music is started here.
        loSoundManager::getInstance()->playBGM(1);
        break;
    case kTagHome:
        // The scene itself is replaced, so this case needs neither a restart nor an exit.
        HubLink::replaceWithHub();
        break;
    default:
        break;
    }
}
