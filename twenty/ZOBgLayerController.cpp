/*
 * Stretches the background paper over the window and remembers the board frame, whose current
 * position is read on each query.
 */
#include "twenty/ZOBgLayerController.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "twenty/ZOLayoutUtil.h"

void ZOBgLayerController::initial()
{
    m_boardFrame = ZOLayoutUtil::find<tw::Sprite>(m_layer, "game_bg");
    auto* paper = ZOLayoutUtil::find<tw::Sprite>(m_layer, "bg_game");
    if (paper == nullptr) {
        return;
    }
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    const tw::Size image = paper->getContentSize();
    // Guards the division below; each axis scales on its own, so the paper's proportions may
    // change.
    if (image.width > 0.0f && image.height > 0.0f) {
        paper->setScale(win.width / image.width, win.height / image.height);
    }
}

tw::Vec2 ZOBgLayerController::getBg_pos() const
{
    return m_boardFrame ? m_boardFrame->getPosition() : tw::Vec2::ZERO;
}
