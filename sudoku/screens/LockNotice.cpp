/*
 * Shows a dialog over the play screen and runs the caller's function once it is dismissed. find
 * must come before show, which uses the nodes it stored.
 */
#include "sudoku/screens/LockNotice.h"

#include "sudoku/screens/DialogPop.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/SoundManager.h"

void LockNotice::find(tw::Node* layer)
{
    m_panel = LayoutUtil::find<tw::ui::Layout>(layer, "tip_lock_panel");
    m_dialog = LayoutUtil::find<tw::Node>(m_panel, "tip_lock");
    if (m_panel) {
        m_panel->setVisible(false);
        m_panel->setLocalZOrder(kZOrder);
    }
    LayoutUtil::addFocusRing(m_panel, m_dialog, {"btn_konw"});
}

void LockNotice::show(std::function<void()> leave)
{
    LayoutUtil::setVisible(m_panel, true);
    DialogPop::in(m_dialog);
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_dialog, "btn_konw"), [this, leave] {
        SoundManager::getInstance()->playBtn();
        // Hiding and leaving wait for the pop-out to finish; both callbacks use this object, so it
        // must still exist then.
        DialogPop::out(m_dialog, [this, leave] {
            LayoutUtil::setVisible(m_panel, false);
            leave();
        });
    });
}
