/*
 * Keeps listeners in two lists and calls them in a computed order. _entries holds what a dispatch
 * may reach; _pending collects what is added while one runs. Each dispatch raises _dispatchDepth,
 * takes a sorted snapshot from orderedListeners(), calls its members, and leaves through
 * endDispatch(), which merges the lists once the outermost dispatch is over. Callbacks may
 * therefore add, remove or dispatch again without disturbing the walk. Touches carry extra state:
 * a listener that accepts the began phase claims the touch, and later phases go to claimants until
 * releaseClaims() ends it.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/events/InputMode.h"

namespace tw {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher()
{
    // A listener can outlive the dispatcher through other references. Clearing the flag lets it
    // pass canRegister() again elsewhere.
    for (Entry& entry : _entries) {
        entry.listener->setRegistered(false);
    }
    for (Entry& entry : _pending) {
        entry.listener->setRegistered(false);
    }
}

void EventDispatcher::addListener(EventListener* listener)
{
    // The order number grows across both lists, so a pending listener still sorts after those
    // added before it.
    Entry entry{listener, _nextOrder++, false};
    listener->setRegistered(true);
    (isDispatching() ? _pending : _entries).push_back(std::move(entry));
}

namespace {
// Shared gate for both add methods. The registered flag sits on the listener itself, so one
// listener cannot be held twice, nor by two dispatchers at once. The null test must come first, as
// the others dereference the pointer.
bool canRegister(EventListener* listener, const char* where)
{
    if (!listener) {
        log("EventDispatcher::%s(): the listener is null", where);
        return false;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher::%s(): the listener is already registered", where);
        return false;
    }
    if (!listener->checkAvailable()) {
        log("EventDispatcher::%s(): the listener has no callback", where);
        return false;
    }
    return true;
}
}  // namespace

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Ref* node)
{
    if (!canRegister(listener, "addEventListenerWithSceneGraphPriority")) {
        return;
    }
    if (!node) {
        log("EventDispatcher::addEventListenerWithSceneGraphPriority(): the node is null");
        return;
    }
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    // A node that is not running yet starts its listener paused, and
    // resumeEventListenersForTarget() wakes it later. With no running query installed, the
    // listener starts active.
    listener->setPaused(_runningQuery ? !_runningQuery(node) : false);
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (!canRegister(listener, "addEventListenerWithFixedPriority")) {
        return;
    }
    // orderedListeners() recognises scene-graph listeners by priority 0, so a fixed listener with
    // 0 would be sorted among them without a node.
    if (priority == 0) {
        log("EventDispatcher::addEventListenerWithFixedPriority(): priority 0 is kept for the scene graph");
        return;
    }
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(priority);
    // Clears a pause left over from an earlier binding to a node; with no node, no later resume
    // for a target would lift it.
    listener->setPaused(false);
    addListener(listener);
}

CustomListener* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                        CustomListener::Callback callback)
{
    CustomListener* listener = CustomListener::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    // Registration may have been refused, which the add method only logs. The flag tells the
    // caller whether the listener is really in place.
    return listener->isRegistered() ? listener : nullptr;
}

// Common path of the remove methods. Entries are flagged first and erased by flushPending(), at
// once when idle or else when the outermost dispatch ends. Clearing the registered flag makes
// isCallable() reject the listener in snapshots already taken, and clearing the node drops a
// pointer that may soon dangle.
template <class Predicate>
void EventDispatcher::removeWhere(Predicate matches)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (!entry.removed && matches(*entry.listener)) {
                entry.removed = true;
                entry.listener->setRegistered(false);
                entry.listener->setAssociatedNode(nullptr);
            }
        }
    }
    // While dispatching, removed entries stay in place (flagged) until the dispatch ends.
    if (!isDispatching()) {
        flushPending();
    }
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    removeWhere([listener](const EventListener& candidate) { return &candidate == listener; });
}

void EventDispatcher::removeEventListenersForTarget(Ref* node)
{
    // Fixed-priority listeners have a null node, so without this test a null argument would match
    // and remove them all.
    if (!node) {
        return;
    }
    removeWhere([node](const EventListener& candidate) { return candidate.getAssociatedNode() == node; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName)
{
    removeWhere([&eventName](const EventListener& candidate) {
        // The type test must precede the cast, since only CUSTOM listeners have an event name.
        return candidate.getType() == EventListener::Type::CUSTOM &&
               static_cast<const CustomListener&>(candidate).getEventName() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners()
{
    removeWhere([](const EventListener&) { return true; });
}

// Covers pending listeners too, so a node that enters or exits during a dispatch leaves the right
// state on listeners that have not been merged yet.
void EventDispatcher::setPausedForTarget(Ref* node, bool paused)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (entry.listener->getAssociatedNode() == node) {
                entry.listener->setPaused(paused);
            }
        }
    }
}

void EventDispatcher::pauseEventListenersForTarget(Ref* node)
{
    setPausedForTarget(node, true);
}

void EventDispatcher::resumeEventListenersForTarget(Ref* node)
{
    setPausedForTarget(node, false);
}

std::size_t EventDispatcher::getListenerCount() const
{
    auto registered = [](const Entry& entry) { return !entry.removed; };
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(), registered) +
                                    std::count_if(_pending.begin(), _pending.end(), registered));
}

bool EventDispatcher::hasListenersForTarget(const Ref* node) const
{
    auto bound = [node](const Entry& entry) {
        return !entry.removed && entry.listener->getAssociatedNode() == node;
    };
    return std::any_of(_entries.begin(), _entries.end(), bound) || std::any_of(_pending.begin(), _pending.end(), bound);
}

// Drops flagged entries, then appends the surviving pending ones. Call it only at depth 0: it
// erases from and grows _entries, which may move the entries in memory. A listener both added and
// removed within one dispatch is discarded here without reaching _entries.
void EventDispatcher::flushPending()
{
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.removed; }),
                   _entries.end());
    for (Entry& entry : _pending) {
        if (!entry.removed) {
            _entries.push_back(std::move(entry));
        }
    }
    _pending.clear();
}

namespace {
// Each drawn node's place in the draw order, the top one first (0).
std::unordered_map<const Ref*, std::size_t> drawRanks(const EventDispatcher::DrawOrderSource& source)
{
    std::vector<Ref*> topFirst;
    source(topFirst);
    std::unordered_map<const Ref*, std::size_t> rankOfNode;
    rankOfNode.reserve(topFirst.size());
    for (std::size_t i = 0; i < topFirst.size(); ++i) {
        // emplace() keeps the first rank if a node is listed twice, so its topmost place counts.
        rankOfNode.emplace(topFirst[i], i);
    }
    return rankOfNode;
}
}  // namespace

// Builds the snapshot a dispatch walks. Sorting goes by group, then key, then order of addition.
// For example, fixed priorities 5 and -2 plus nodes of rank 3 and 0 come out as -2, rank 0, rank
// 3, 5. The result holds references, so a listener removed by a callback stays valid until the
// walk is over. Pending listeners are not looked at, not even by a nested dispatch.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type, Ordering ordering)
{
    // Without a draw-order source every scene-graph listener gets rank 0, so order of addition
    // decides and DRAWN_ONLY filters nothing out.
    const bool useDrawOrder = ordering != Ordering::BY_ADDITION && static_cast<bool>(_drawOrderSource);
    const std::unordered_map<const Ref*, std::size_t> rankOfNode =
        useDrawOrder ? drawRanks(_drawOrderSource) : std::unordered_map<const Ref*, std::size_t>{};

    struct Candidate {
        int group;  // 0: fixed below 0, 1: scene graph, 2: fixed above 0
        long long key;
        unsigned long order;
        EventListener* listener;
    };
    std::vector<Candidate> candidates;
    for (const Entry& entry : _entries) {
        EventListener* listener = entry.listener.get();
        if (listener->getType() != type || entry.removed) {
            continue;
        }
        int priority = listener->getFixedPriority();
        if (priority != 0) {
            candidates.push_back({priority < 0 ? 0 : 2, priority, entry.order, listener});
            continue;
        }
        long long rank = 0;
        if (useDrawOrder) {
            auto found = rankOfNode.find(listener->getAssociatedNode());
            if (found != rankOfNode.end()) {
                rank = static_cast<long long>(found->second);
            } else if (ordering == Ordering::DRAWN_ONLY) {
                continue;  // hidden or not running
            } else {
                // One past the last drawn rank: with three distinct drawn nodes ranked 0 to 2, the
                // undrawn ones share rank 3 and follow them in order of addition.
                rank = static_cast<long long>(rankOfNode.size());
            }
        }
        candidates.push_back({1, rank, entry.order, listener});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.group != y.group) return x.group < y.group;
        if (x.key != y.key) return x.key < y.key;
        return x.order < y.order;
    });
    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(candidates.size());
    for (const Candidate& candidate : candidates) {
        ordered.emplace_back(candidate.listener);
    }
    return ordered;
}

namespace {
// Asked just before each call rather than when the snapshot is built, because an earlier callback
// may have removed, disabled or paused the listener.
bool isCallable(const EventListener& listener)
{
    return listener.isRegistered() && listener.isEnabled() && !listener.isPaused();
}

// Keeps the listener's node alive while its callback runs (it may remove the node).
class NodeGuard {
public:
    explicit NodeGuard(Ref* node) : _node(node) {}

private:
    RefPtr<Ref> _node;
};
}  // namespace

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData)
{
    // The event lives on this stack frame, so a listener must not keep its pointer after the
    // callback returns.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchCustom(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event)
{
    if (!_enabled) {
        return;
    }
    // Raised before the snapshot is taken and paired with endDispatch(). A return between the two
    // would leave the depth above 0, and pending listeners would never be merged.
    ++_dispatchDepth;
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::CUSTOM, Ordering::BY_ADDITION)) {
        auto* custom = static_cast<CustomListener*>(listener.get());
        if (!isCallable(*custom) || custom->getEventName() != event->getEventName()) {
            continue;
        }
        NodeGuard guard(custom->getAssociatedNode());
        custom->invoke(event);
    }
    endDispatch();
}

void EventDispatcher::endDispatch()
{
    if (--_dispatchDepth == 0) {
        flushPending();
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    if (!event) {
        return;
    }
    // The mode switches before the touch is delivered, so touch callbacks already see pointer
    // mode.
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        setInputMode(false);
    }
    for (Touch* touch : event->getTouches()) {
        // Tested for each touch, since the callback for one may disable the dispatcher before the
        // next.
        if (_enabled && _touchesEnabled) {
            dispatchTouch(event, touch);
        }
        if (event->getEventCode() == EventTouch::EventCode::ENDED ||
            event->getEventCode() == EventTouch::EventCode::CANCELLED) {
            // Done even when delivery is switched off; otherwise a claim would outlast its touch
            // and could match a later one that uses the same Touch object.
            releaseClaims(touch);
        }
    }
}

void EventDispatcher::releaseClaims(const Touch* touch)
{
    for (auto* list : {&_entries, &_pending}) {
        for (Entry& entry : *list) {
            if (entry.listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<TouchListener*>(entry.listener.get())->unclaim(touch);
            }
        }
    }
}

void EventDispatcher::dispatchTouch(EventTouch* event, Touch* touch)
{
    ++_dispatchDepth;
    bool began = event->getEventCode() == EventTouch::EventCode::BEGAN;
    // A touch that began may end after its node was hidden: claimants still hear the end.
    std::vector<RefPtr<EventListener>> ordered = orderedListeners(
        EventListener::Type::TOUCH_ONE_BY_ONE, began ? Ordering::DRAWN_ONLY : Ordering::DRAWN_FIRST);
    for (const RefPtr<EventListener>& listener : ordered) {
        auto* touchListener = static_cast<TouchListener*>(listener.get());
        // A began phase is offered to every callable listener until one swallows it; later phases
        // reach only those that accepted the began.
        if (!isCallable(*touchListener) || (!began && !touchListener->hasClaimed(touch))) {
            continue;
        }
        NodeGuard guard(touchListener->getAssociatedNode());
        if (deliverTouch(touchListener, event, touch)) {
            break;
        }
    }
    endDispatch();
}

void EventDispatcher::setInputMode(bool keyboard)
{
    if (InputMode::setKeyboard(keyboard)) {
        dispatchCustomEvent(InputMode::kChangedEvent);
    }
}

void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event)
{
    if (!event) {
        return;
    }
    if (event->isPressed()) {
        setInputMode(true);
    }
    if (_enabled && _touchesEnabled) {
        dispatchKeyboard(event);
    }
}

// Presses and releases both use DRAWN_ONLY. Keys have no claims, so a release is offered from the
// top again, whoever used the press.
void EventDispatcher::dispatchKeyboard(EventKeyboard* event)
{
    ++_dispatchDepth;
    for (const RefPtr<EventListener>& listener : orderedListeners(EventListener::Type::KEYBOARD, Ordering::DRAWN_ONLY)) {
        auto* keys = static_cast<KeyboardListener*>(listener.get());
        // A copy: the callback may replace itself.
        const auto callback = event->isPressed() ? keys->onKeyPressed : keys->onKeyReleased;
        if (!isCallable(*keys) || !callback) {
            continue;
        }
        NodeGuard guard(keys->getAssociatedNode());
        if (callback(event, event)) {
            break;
        }
    }
    endDispatch();
}

// Returns true when the touch must go no further. A began phase stops only if the listener both
// accepts it and swallows touches; refusing passes it on. In later phases a swallowing claimant
// stops the walk even if it has no callback for that phase.
bool EventDispatcher::deliverTouch(TouchListener* listener, EventTouch* event, Touch* touch)
{
    switch (event->getEventCode()) {
    case EventTouch::EventCode::BEGAN:
        if (listener->onTouchBegan(touch, event)) {
            listener->claim(touch);
            return listener->isSwallowTouches();
        }
        return false;
    case EventTouch::EventCode::MOVED:
        if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
        break;
    case EventTouch::EventCode::ENDED:
        if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
        break;
    case EventTouch::EventCode::CANCELLED:
        if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
        break;
    }
    return listener->isSwallowTouches();
}

}  // namespace tw
