#include "hex/SixPauseLayer.h"

#include <algorithm>

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "engine/scene/Director.h"
#include "hex/SixSprites.h"

namespace {

constexpr float kResumeHeight = 0.5f;
constexpr float kHomeHeight = 0.65f;
constexpr float kIdeasHeight = 0.35f;
// The panel frames the resume and home buttons with its title above them, as Block's does: on the
// design height it stands at 0.615 of it. The buttons stand at fractions of the height, so on
// frames taller than the design (a longer design height) the panel grows by their spread.
constexpr float kDesignHeight = 1334.0f;
constexpr float kTitleLift = 0.04f * kDesignHeight;

void fitToButtons(tw::Sprite* panel, float height)
{
    const float growth = (kHomeHeight - kResumeHeight) * std::max(height - kDesignHeight, 0.0f);
    panel->setPositionY((kResumeHeight + kHomeHeight) / 2.0f * height + kTitleLift);
    const float art = panel->getContentSize().height;
    if (art > 0.0f) {
        panel->setScaleY(1.0f + growth / art);
    }
}

} // namespace

SixPauseLayer* SixPauseLayer::create(SixTetrisLayer* board)
{
    return tw::createAutoreleased(new SixPauseLayer(board), true);
}

SixPauseLayer::SixPauseLayer(SixTetrisLayer* board) : SixOverlay(board)
{
    setName("SixPauseLayer");
    const tw::Size window = tw::Director::getInstance()->getWinSize();
    const float x = window.width / 2.0f;
    tw::Sprite* panel = createFileSprite("bg_pause.png");
    panel->setName("panel");
    panel->setPositionX(x);
    fitToButtons(panel, window.height);
    addChild(panel);
    tw::ui::Button* resume = addButton(this, "6res/mxbrn_next.png", kTagResume, {x, window.height * kResumeHeight});
    tw::ui::Button* home = addButton(this, "6res/mxbtn_home.png", kTagHome, {x, window.height * kHomeHeight});
    addButton(this, "6res/mxbtn_fb.png", kTagIdeas, {x, window.height * kIdeasHeight})->setVisible(false);
    // Escape closes the layer as its resume button does.
    addKeys({resume, home}, [resume] { FocusRing::pressAsTouch(resume); });
}

void SixPauseLayer::onButton(int tag)
{
    if (tag == kTagResume) {
        exit();
        Advertisement::showIntersAd();
    } else if (tag == kTagHome) {
        HubLink::replaceWithHub();
    }
}
