/*
 * Counts references per object and live objects per process; only the process-wide count is
 * atomic, so one object's count has no synchronisation between threads.
 */
#include "engine/core/Ref.h"

#include <atomic>

#include "engine/core/AutoreleasePool.h"

namespace tw {

namespace {

std::atomic<std::size_t> live{0};

}  // namespace

Ref::Ref()
{
    ++live;
}

Ref::~Ref()
{
    --live;
}

std::size_t Ref::liveCount()
{
    return live;
}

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
