/*
 * Runs the pause screen: it slides the panel in, shows the state of the sound switch, and leads to
 * a restart, the hub or back into the level. Close and restart both hide the screen and resume
 * GameManager, but restart first slides the panel out and starts the level afresh. The sound
 * switch itself lives in SoundManager; the two music buttons only mirror it.
 */
#include "sudoku/screens/PauseLayerController.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/SoundManager.h"

void PauseLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    m_panel = LayoutUtil::find<tw::Node>(m_layer, "bg_pause");
    auto* home = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_home");
    auto* feedback = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_fb");
    auto* close = LayoutUtil::find<tw::ui::Button>(m_layer, "btn_close");
    auto* restart = LayoutUtil::find<tw::ui::Button>(m_panel, "btn_restart");
    m_musicOn = LayoutUtil::find<tw::ui::Button>(m_panel, "btn_music_on");
    m_musicOff = LayoutUtil::find<tw::ui::Button>(m_panel, "btn_music_off");
    LayoutUtil::setVisible(feedback, false);

    LayoutUtil::onClick(restart, [this] { onRestart(); });
    LayoutUtil::onClick(home, [this] {
        SoundManager::getInstance()->playBtn();
        tw::log("返回主页");
        if (m_ways.hub) {
            m_ways.hub();
        }
    });
    LayoutUtil::onClick(feedback, [] { SoundManager::getInstance()->playBtn(); });
    // Closing hides the screen at once, without a slide, and then lets the game run on.
    LayoutUtil::onClick(close, [this] {
        SoundManager::getInstance()->playBtn();
        exit();
        GameManager::getInstance()->resume();
    });
    // The visible button shows the current state, so pressing "on" switches the sound off and
    // pressing "off" switches it on.
    LayoutUtil::onClick(m_musicOn, [this] { setSound(false); });
    LayoutUtil::onClick(m_musicOff, [this] { setSound(true); });
    LayoutUtil::addFocusRing(m_layer, {close, restart, m_musicOn, m_musicOff, home, feedback});
}

void PauseLayerController::onRestart()
{
    SoundManager::getInstance()->playBtn();
    tw::log("重新开始");
    // Shared by both paths below. The level is started afresh before the game resumes, so the old
    // one does not run on in between.
    const auto finish = [this] {
        exit();
        if (m_ways.playAgain) {
            m_ways.playAgain();
            GameManager::getInstance()->resume();
        }
    };
    if (!m_panel) {
        finish();
        return;
    }
    const float away = -tw::Director::getInstance()->getWinSize().width;
    // Pressing restart again during the slide replaces the sequence, so `finish` runs once, after
    // the last press.
    m_panel->stopAllActions();
    m_panel->runAction(tw::Sequence::create(
        tw::MoveTo::create(LayoutUtil::kPanelSlideSeconds, tw::Vec2(away, m_panel->getPositionY())),
        tw::CallFunc::create(finish)));
}

// The pause screen's switch changes only the switch: the music neither stops nor starts here.
void PauseLayerController::setSound(bool on)
{
    // Played before the switch changes, so switching off still clicks, while switching on is
    // silent because the switch is still off at this point.
    SoundManager::getInstance()->playBtn();
    showSoundButtons(on);
    SoundManager::getInstance()->setSoundSwitch(on);
}

// Shows exactly one of the two buttons, which share the role of a single toggle.
void PauseLayerController::showSoundButtons(bool on)
{
    LayoutUtil::setVisible(m_musicOn, on);
    LayoutUtil::setVisible(m_musicOff, !on);
}

void PauseLayerController::enter()
{
    LayerController::enter();
    // Read again on each entry, since the switch is shared and may have changed since the last
    // time.
    showSoundButtons(SoundManager::getInstance()->getSoundSwitch());
    if (m_panel) {
        m_panel->stopAllActions();
        m_panel->runAction(tw::MoveTo::create(LayoutUtil::kPanelSlideSeconds,
                                              tw::Vec2(LayoutUtil::shownPanelX(), m_panel->getPositionY())));
    }
}
