/*
 * Detaches the target from its parent in update(), passing on the stored cleanup flag.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace tw {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased(new RemoveSelf(cleanup), true);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(_cleanup);
}

void RemoveSelf::update(float /*t*/)
{
    if (_target) {
        // This can stop an enclosing sequence, which is why Sequence::update() checks its own
        // _target afterwards.
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

}  // namespace tw
