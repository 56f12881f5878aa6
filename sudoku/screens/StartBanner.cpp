/*
 * Plays the banner that precedes a level: shown, grown from scale 1 to 2, hidden, then `begin`.
 * find() must run first, or play() calls `begin` at once.
 */
#include "sudoku/screens/StartBanner.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "sudoku/screens/LayoutUtil.h"

void StartBanner::find(tw::Node* layer)
{
    m_banner = LayoutUtil::find<tw::Node>(layer, "go");
    if (m_banner) {
        m_banner->setVisible(false);
        m_banner->setLocalZOrder(kZOrder);
    }
}

void StartBanner::play(std::function<void()> begin)
{
    if (!m_banner) {
        begin();
        return;
    }
    // Also drops the pending `begin` of an earlier run, so a quick restart begins the level once.
    m_banner->stopAllActions();
    m_banner->setVisible(true);
    // ScaleTo starts from the current scale, which is 2 after an earlier run; without this reset a
    // replay would not grow.
    m_banner->setScale(1.0f);
    m_banner->runAction(tw::Sequence::create(tw::EaseBackOut::create(tw::ScaleTo::create(kSeconds, kScale)),
                                             tw::CallFunc::create([this, begin] {
                                                 m_banner->setVisible(false);
                                                 begin();
                                             })));
}
