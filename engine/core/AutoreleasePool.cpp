/*
 * Holds raw pointers to objects and pays each entry one release() when the pool is cleared; an
 * object added twice is released twice.
 */
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace tw {

AutoreleasePool& AutoreleasePool::getInstance()
{
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object)
{
    if (object) {
        _objects.push_back(object);
    }
}

void AutoreleasePool::clear()
{
    // Swapping first keeps this loop's iterators valid if a release adds objects.
    std::vector<Ref*> draining;
    draining.swap(_objects);
    _clearing = true;
    for (Ref* object : draining) {
        object->release();
    }
    _clearing = false;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace tw
