#pragma once

#include "engine/core/Ref.h"

namespace tw {

/// Base of the listeners the dispatcher holds. A listener is bound either to a node (scene-graph
/// priority: paused while the node is not running) or to a fixed priority.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The dispatcher's bookkeeping.
    bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    /// The node of a scene-graph listener (not retained; the node removes its listeners when it dies).
    Ref* getAssociatedNode() const { return _node; }
    void setAssociatedNode(Ref* node) { _node = node; }
    /// 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    void setFixedPriority(int priority) { _fixedPriority = priority; }
    /// True when the listener has what it needs to be registered (e.g. a began callback).
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _paused = false;
    Ref* _node = nullptr;
    int _fixedPriority = 0;
};

}  // namespace tw
