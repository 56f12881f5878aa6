/*
 * Animates a dialog's scale with the engine's actions, opening it or closing it with a callback at
 * the end.
 */
#include "sudoku/screens/DialogPop.h"

#include <utility>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"

void DialogPop::in(tw::Node* dialog)
{
    if (dialog) {
        // Drops a shrink still under way together with its callback, so a dialog opened again is
        // not hidden by the earlier close.
        dialog->stopAllActions();
        dialog->setScale(0.0f);
        dialog->runAction(tw::EaseBackOut::create(tw::ScaleTo::create(kSeconds, 1.0f)));
    }
}

void DialogPop::out(tw::Node* dialog, std::function<void()> done)
{
    if (dialog) {
        dialog->stopAllActions();
        dialog->runAction(tw::Sequence::create(tw::EaseBackIn::create(tw::ScaleTo::create(kSeconds, 0.0f)),
                                               tw::CallFunc::create(std::move(done))));
    } else {
        done();
    }
}
