/*
 * Turns an event index into its name and hands that name to the director's dispatcher, both for
 * registering and for throwing. Each of these paths goes through nameOf, so an index outside the
 * table ends there and the dispatcher isn't called. Removal needs no index, just the listener that
 * regEvent returned.
 */
#include "app/GameEventChannel.h"

#include <utility>

#include "engine/scene/Director.h"

namespace {

tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }

} // namespace

const char* GameEventChannel::nameOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_names.size()) {
        return nullptr;
    }
    return m_names[static_cast<std::size_t>(index)];
}

tw::CustomListener* GameEventChannel::regEvent(int index, Handler handler) const
{
    const char* name = nameOf(index);
    if (name == nullptr) {
        return nullptr;
    }
    auto* listener = tw::CustomListener::create(name, std::move(handler));
    dispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

void GameEventChannel::unregEvent(tw::CustomListener* listener)
{
    if (listener != nullptr) {
        dispatcher()->removeEventListener(listener);
    }
}

void GameEventChannel::throwEvent(int index, void* userData) const
{
    if (const char* name = nameOf(index)) {
        dispatcher()->dispatchCustomEvent(name, userData);
    }
}
