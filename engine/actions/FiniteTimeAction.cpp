/*
 * Supplies the default reverse(), which logs and returns nullptr, so callers must check the
 * result.
 */
#include "engine/actions/FiniteTimeAction.h"

#include "engine/core/Log.h"

namespace tw {

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    log("FiniteTimeAction::reverse(): this action has no reverse");
    return nullptr;
}

}  // namespace tw
