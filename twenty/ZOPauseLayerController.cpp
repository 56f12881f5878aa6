/*
 * Opens the pause screen by growing its panel from nothing and closes it by shrinking the panel
 * again. Continue resumes the game and gives the top bar its pause button back at once, while the
 * screen itself is left only when the shrink has ended.
 */
#include "twenty/ZOPauseLayerController.h"

#include "app/FocusRing.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOLayoutUtil.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOTopLayerController.h"

void ZOPauseLayerController::initial()
{
    m_panel = ZOLayoutUtil::find<tw::Node>(m_layer, "Panel");
    auto* home = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_home");
    auto* resume = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_continue");
    ZOLayoutUtil::onClick(home, [this] {
        if (m_homeWay) {
            m_homeWay();
        }
    });
    ZOLayoutUtil::onClick(resume, [this] { onContinue(); });
    auto* feedback = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_fb");
    ZOLayoutUtil::onClick(feedback, [] { ZOSoundManager::getInstance()->playBtn(); });
    ZOLayoutUtil::setVisible(feedback, false);
    if (m_layer) {
        m_layer->addChild(FocusRing::create({resume, home, feedback}), kFocusRingZ);
    }
}

void ZOPauseLayerController::enter()
{
    LayerController::enter();
    if (m_panel) {
        // Sets the starting size for the pop, because ScaleTo grows from whatever scale the panel
        // has when it begins.
        m_panel->setScale(0.0f);
        m_panel->runAction(tw::EaseBackOut::create(tw::ScaleTo::create(kPopSeconds, 1.0f)));
    }
}

// The game is already running during the 0.3 s in which the panel shrinks. exit() sits in the
// closing callback so that the shrink can be seen.
void ZOPauseLayerController::onContinue()
{
    ZOSoundManager::getInstance()->playBtn();
    ZOGameManager::getInstance()->resume();
    if (m_top) {
        m_top->setPauseBtnVisit();
    }
    if (m_panel) {
        m_panel->runAction(tw::Sequence::create(tw::EaseBackIn::create(tw::ScaleTo::create(kPopSeconds, 0.0f)),
                                                tw::CallFunc::create([this] { exit(); })));
    }
}
