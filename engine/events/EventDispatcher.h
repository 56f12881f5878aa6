#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/events/CustomListener.h"
#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/TouchListener.h"

namespace tw {

/// Delivers touches, keys and custom events to listeners.
///
/// Order: fixed priorities below 0 (ascending), then scene-graph listeners (the node drawn on top
/// first), then fixed priorities above 0 (ascending); equal priorities in order of addition.
/// This library knows nothing of nodes: the scene installs a draw-order source that lists the
/// visible, running nodes top first, and a running-state query. A scene-graph listener whose node
/// is not in the draw order (hidden, or with a hidden ancestor, or not running) gets no touches
/// and no keys. Keys go to listeners in that order until one says it used the key.
/// Listeners and their nodes are retained while they are called. Listeners added during a
/// dispatch wait for the next one; listeners removed during a dispatch are not called again.
class EventDispatcher {
public:
    /// Fills `topFirst` with the visible, running nodes, the one drawn last first.
    using DrawOrderSource = std::function<void(std::vector<Ref*>& topFirst)>;
    using RunningQuery = std::function<bool(Ref* node)>;

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Binds the listener to `node`; it is paused while the node is not running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Ref* node);
    /// `priority` must not be 0 (0 belongs to the scene graph).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// A fixed-priority (1) listener for custom events named `eventName`.
    CustomListener* addCustomEventListener(const std::string& eventName, CustomListener::Callback callback);

    void removeEventListener(EventListener* listener);
    /// Removes the listeners bound to `node` (the node's destructor calls this).
    void removeEventListenersForTarget(Ref* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    /// Called with the node's running state (onEnter / onExit).
    void pauseEventListenersForTarget(Ref* node);
    void resumeEventListenersForTarget(Ref* node);

    /// A disabled dispatcher delivers nothing (e.g. during a scene transition).
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Touches and keys (custom events still flow); claims still end with the touch.
    void setTouchesEnabled(bool enabled) { _touchesEnabled = enabled; }
    bool isTouchesEnabled() const { return _touchesEnabled; }

    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    void dispatchTouchEvent(EventTouch* event);
    /// A key press also puts the input mode to keys (and a touch beginning to the pointer).
    void dispatchKeyboardEvent(EventKeyboard* event);
    /// Sets the input mode, dispatching InputMode::kChangedEvent when it changes (the front end
    /// calls it when the pointer moves without a touch).
    void setInputMode(bool keyboard);

    void setDrawOrderSource(DrawOrderSource source) { _drawOrderSource = std::move(source); }
    void setRunningQuery(RunningQuery query) { _runningQuery = std::move(query); }

    std::size_t getListenerCount() const;
    bool hasListenersForTarget(const Ref* node) const;
    bool isDispatching() const { return _dispatchDepth > 0; }

private:
    struct Entry {
        RefPtr<EventListener> listener;
        unsigned long order = 0;
        bool removed = false;
    };
    enum class Ordering {
        BY_ADDITION,  // custom events: scene-graph listeners in order of addition
        DRAWN_ONLY,   // touch began and keys: only listeners of drawn nodes, top first
        DRAWN_FIRST,  // later touch phases: drawn nodes top first, then the others
    };

    void addListener(EventListener* listener);
    template <class Predicate>
    void removeWhere(Predicate matches);
    void setPausedForTarget(Ref* node, bool paused);
    void flushPending();
    void endDispatch();
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type, Ordering ordering);
    void dispatchCustom(EventCustom* event);
    void dispatchTouch(EventTouch* event, Touch* touch);
    bool deliverTouch(TouchListener* listener, EventTouch* event, Touch* touch);
    void releaseClaims(const Touch* touch);
    void dispatchKeyboard(EventKeyboard* event);

    std::vector<Entry> _entries;
    std::vector<Entry> _pending;
    unsigned long _nextOrder = 0;
    int _dispatchDepth = 0;
    bool _enabled = true;
    bool _touchesEnabled = true;
    DrawOrderSource _drawOrderSource;
    RunningQuery _runningQuery;
};

}  // namespace tw
