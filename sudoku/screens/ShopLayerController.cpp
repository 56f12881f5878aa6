/*
 * Runs the shop panel, whose video button starts a rewarded video. enter() sets the buttons from
 * the readiness at that moment, and the click asks again.
 */
#include "sudoku/screens/ShopLayerController.h"

#include "app/Advertisement.h"
#include "app/UserData.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/SoundManager.h"

void ShopLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    tw::Node* panel = LayoutUtil::find<tw::Node>(m_layer, "bg_shop");
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(panel, "btn_close"), [this] {
        SoundManager::getInstance()->playBtn();
        exit();
        // Runs after exit(), so the callback finds the shop already hidden.
        if (m_onClose) {
            m_onClose();
        }
    });
    m_video = LayoutUtil::find<tw::ui::Button>(panel, "btn_video");
    LayoutUtil::onClick(m_video, [] {
        SoundManager::getInstance()->playBtn();
        // Readiness may have changed since enter(); if no video is ready now, the press only
        // clicks.
        if (Advertisement::hasAwardRedeo()) {
            Advertisement::showAwardRedeo();
            UserData::setVideoType(1);
        }
    });
    m_noVideo = LayoutUtil::find<tw::ui::Button>(panel, "btn_unvideo");
    LayoutUtil::addFocusRing(m_layer, panel, {"btn_video", "btn_unvideo", "btn_close"});
}

void ShopLayerController::enter()
{
    LayerController::enter();
    const bool ready = Advertisement::hasAwardRedeo();
    // The two buttons are set from one reading, so they cannot disagree.
    LayoutUtil::setAvailable(m_video, ready);
    LayoutUtil::setVisible(m_noVideo, !ready);
}
