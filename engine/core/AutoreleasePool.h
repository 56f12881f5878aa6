#pragma once

#include <cstddef>
#include <vector>

namespace tw {

class Ref;

/// The one automatic pool. Objects handed to it are released when it is cleared, which the
/// director does after every frame; until then they stay alive.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every object added so far. Objects added while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }
    bool isClearing() const { return _clearing; }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
    bool _clearing = false;
};

}  // namespace tw
