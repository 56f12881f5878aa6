#include "block/loPauseLayer.h"

#include <algorithm>
#include <vector>

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "block/loArt.h"
#include "block/loButton.h"
#include "block/loSoundManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kResumeHeight = 0.5f;
constexpr float kHomeHeight = 0.65f;
constexpr float kFeedbackHeight = 0.35f;
// The panel frames the resume and home buttons with its title above them: on the design height it
// stands at 0.615 of it. The buttons stand at fractions of the height, so on frames taller than
// the design (a longer design height) the panel grows by their spread and keeps its margins.
constexpr float kDesignHeight = 1334.0f;
constexpr float kTitleLift = 0.04f * kDesignHeight;

void fitToButtons(tw::Sprite* panel, float height)
{
    const float growth = (kHomeHeight - kResumeHeight) * std::max(height - kDesignHeight, 0.0f);
    panel->setPositionY((kResumeHeight + kHomeHeight) / 2.0f * height + kTitleLift);
    panel->setScaleY(1.0f + growth / panel->getContentSize().height);
}

} // namespace

loPauseLayer* loPauseLayer::create(loTetrisLayer* board)
{
    return tw::createAutoreleased(new loPauseLayer(board), true);
}

loPauseLayer::loPauseLayer(loTetrisLayer* board) : loOverlay(board)
{
    setName("pause");
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    fitToButtons(addPanel("bg_pause.png", loArt::kPausePanel, 0.0f), win.height);
    const auto handler = [this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); };
    struct Entry {
        const char* frame;
        int tag;
        const char* name;
        float heightFraction;
    };
    const Entry entries[] = {
        {"10res/mxbrn_next.png", kTagResume, "resume", kResumeHeight},
        {"10res/mxbtn_home.png", kTagHome, "home", kHomeHeight},
        {"10res/mxbtn_fb.png", kTagFeedback, "feedback", kFeedbackHeight},
    };
    std::vector<tw::Node*> shown;
    for (const Entry& entry : entries) {
        tw::ui::Button* button = loButton::create(entry.frame, entry.tag, handler);
        button->setName(entry.name);
        button->setPosition(win.width / 2, win.height * entry.heightFraction);
        button->setVisible(entry.tag != kTagFeedback);
        addChild(button);
        if (button->isVisible()) {
            shown.push_back(button);
        }
    }
    // Escape closes the layer as its resume button does.
    tw::Node* resume = getChildByName("resume");
    addKeys(shown, [resume] { FocusRing::pressAsTouch(resume); });
}

void loPauseLayer::enter() { showDimmed(); }

void loPauseLayer::dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type)
{
    const tw::ui::Button* button = loButton::pressedDown(sender, type);
    if (!button) {
        return;
    }
    loSoundManager::getInstance()->playBtn();
    switch (button->getTag()) {
    case kTagResume:
        exit();
        Advertisement::showIntersAd();
        break;
    case kTagHome:
        HubLink::replaceWithHub();
        break;
    default:
        break;
    }
}
