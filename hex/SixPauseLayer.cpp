#include "hex/SixPauseLayer.h"

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/HubLink.h"
#include "engine/scene/Director.h"
#include "hex/SixSprites.h"

namespace {

constexpr float kHomeHeight = 0.65f;
constexpr float kIdeasHeight = 0.35f;
// The panel's centre sits between the two buttons, raised for its title.
constexpr float kPanelHeight = (0.5f + kHomeHeight) / 2.0f;
constexpr float kPanelRaise = 50.0f;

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
    panel->setPosition(x, window.height * kPanelHeight + kPanelRaise);
    addChild(panel);
    tw::ui::Button* resume = addButton(this, "6res/mxbrn_next.png", kTagResume, {x, window.height / 2.0f});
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
