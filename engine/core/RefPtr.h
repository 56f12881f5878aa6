/*
 * Ties reference counting to C++ scope: copies retain, destruction releases, and moves pass the
 * reference on without touching the count. An empty pointer is allowed, and retaining or releasing
 * it does nothing.
 */
#pragma once

#include <cstddef>
#include <utility>

namespace tw {

/// A smart pointer that keeps one reference to a `Ref` object for as long as it holds it.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own: wrapping a freshly made object gives a count of 2 until its
    // first reference is released.
    RefPtr(T* object) : _object(object) { retainObject(); }
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        if (object != _object) {
            // The new object is stored and retained before the old one is released, because that
            // release may run a destructor that drops the new object too.
            T* old = _object;
            _object = object;
            retainObject();
            if (old) old->release();
        }
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }
    void reset() { *this = nullptr; }

private:
    void retainObject()
    {
        if (_object) _object->retain();
    }
    void releaseObject()
    {
        if (_object) _object->release();
        _object = nullptr;
    }
    T* _object = nullptr;
};

}  // namespace tw
