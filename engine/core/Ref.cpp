#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

namespace tw {

Ref::~Ref() = default;

void Ref::retain()
{
    ++_referenceCount;
}

void Ref::release()
{
    if (--_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace tw
