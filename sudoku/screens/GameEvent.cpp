#include "sudoku/screens/GameEvent.h"

#include <iterator>
#include <utility>

#include "engine/scene/Director.h"

namespace {

constexpr const char* kNames[] = {
    s_event_game_start,      s_event_game_over,      s_event_game_pause,        s_event_game_resume,
    s_event_game_money_change, s_event_game_back_home, s_event_game_ready,      s_event_game_update_vedio,
    s_event_game_gotogame,   s_event_game_gotoover,  s_event_game_tip_change,   s_event_10game_update_vedio,
};
constexpr int kListenerPriority = 12;

tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }

} // namespace

const char* GameEvent::nameOf(EnumGameEvent event)
{
    const int index = static_cast<int>(event);
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) {
        return nullptr;
    }
    return kNames[index];
}

tw::CustomListener* GameEvent::regEvent(EnumGameEvent event, Handler handler)
{
    const char* name = nameOf(event);
    if (name == nullptr) {
        return nullptr;
    }
    auto* listener = tw::CustomListener::create(name, std::move(handler));
    dispatcher()->addEventListenerWithFixedPriority(listener, kListenerPriority);
    return listener;
}

void GameEvent::unregEvent(tw::CustomListener* listener)
{
    if (listener != nullptr) {
        dispatcher()->removeEventListener(listener);
    }
}

void GameEvent::throwEvent(EnumGameEvent event, void* userData)
{
    if (const char* name = nameOf(event)) {
        dispatcher()->dispatchCustomEvent(name, userData);
    }
}
