#include "twenty/ZOGameEvent.h"

#include <iterator>
#include <utility>

#include "engine/scene/Director.h"

namespace {

constexpr const char* kNames[] = {
    s_zoevent_game_start,     s_zoevent_game_over,      s_zoevent_game_pause,       s_zoevent_game_resume,
    s_zoevent_game_score_change, s_zoevent_game_back_home, s_zoevent_game_ready,    s_zoevent_game_update_vedio,
    s_zoevent_game_gotonext,  s_zoevent_game_updatelevel,
};
constexpr int kListenerPriority = 12;

tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }

} // namespace

const char* ZOGameEvent::nameOf(ZOEnumGameEvent event)
{
    const int index = static_cast<int>(event);
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) {
        return nullptr;
    }
    return kNames[index];
}

tw::CustomListener* ZOGameEvent::regEvent(ZOEnumGameEvent event, Handler handler)
{
    const char* name = nameOf(event);
    if (name == nullptr) {
        return nullptr;
    }
    auto* listener = tw::CustomListener::create(name, std::move(handler));
    dispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

void ZOGameEvent::unregEvent(tw::CustomListener* listener)
{
    if (listener != nullptr) {
        dispatcher()->removeEventListener(listener);
    }
}

void ZOGameEvent::throwEvent(ZOEnumGameEvent event, void* userData)
{
    if (const char* name = nameOf(event)) {
        dispatcher()->dispatchCustomEvent(name, userData);
    }
}
