#include "block/loPauseLayer.h"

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

// The panel frames the resume and home buttons with its title above them.
constexpr float kPanelHeight = 0.615f;
constexpr float kHomeHeight = 0.65f;
constexpr float kFeedbackHeight = 0.35f;

} // namespace

loPauseLayer* loPauseLayer::create(loTetrisLayer* board)
{
    return tw::createAutoreleased(new loPauseLayer(board), true);
}

loPauseLayer::loPauseLayer(loTetrisLayer* board) : loOverlay(board)
{
    setName("pause");
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    addPanel("bg_pause.png", loArt::kPausePanel, win.height * kPanelHeight);
    const auto handler = [this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); };
    struct Entry {
        const char* frame;
        int tag;
        const char* name;
        float heightFraction;
    };
    const Entry entries[] = {
        {"10res/mxbrn_next.png", kTagResume, "resume", 0.5f},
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
