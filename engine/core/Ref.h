#pragma once

#include <cstddef>

namespace tw {

/// Base of every engine object: an intrusive reference count tied to the automatic pool.
/// A new object holds one reference; `autorelease` hands that reference to the pool, which
/// releases it when the director drains the pool after the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Gives one reference to the automatic pool and returns this object.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    /// Engine objects alive in the process (made and not yet deleted): long runs sample it to
    /// see that nothing piles up.
    static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

/// Helper for `create` functions: hands a new object to the pool when its initialisation
/// succeeded, deletes it and returns nullptr when it failed.
template <class T>
T* createAutoreleased(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace tw
