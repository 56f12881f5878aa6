#include "sudoku/screens/HintBadge.h"

#include "app/GameUtil.h"
#include "sudoku/screens/LayoutUtil.h"

void HintBadge::find(tw::Node* layer)
{
    m_badge = LayoutUtil::find<tw::Node>(LayoutUtil::find<tw::Node>(layer, "btn_tip"), "bg_tip_num");
    m_number = LayoutUtil::find<tw::ui::TextAtlas>(m_badge, "tip_num");
    if (m_badge) {
        m_restPosition = m_badge->getPosition();
    }
}

void HintBadge::show(int tips)
{
    if (tips > 0) {
        // A hint in stock stops the jump; the next tick with none starts it again.
        setJumping(false);
        LayoutUtil::setNumber(m_number, tips);
    } else {
        LayoutUtil::setNumber(m_number, 0);
    }
}

void HintBadge::tick(int tips)
{
    if (tips > 0) {
        setJumping(false);
        return;
    }
    // The hint font draws "/" as its buy sign.
    LayoutUtil::setText(m_number, "/");
    setJumping(true);
}

void HintBadge::setJumping(bool jumping)
{
    if (jumping && m_jumping) {
        return;
    }
    m_jumping = jumping && m_badge;
    if (m_badge) {
        m_badge->stopAllActions();
        m_badge->setScale(1.0f);
        m_badge->setPosition(m_restPosition);
        if (jumping) {
            GameUtil::jump(m_badge, kJumpHeight, true, kJumpPause);
        }
    }
}
