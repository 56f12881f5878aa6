/*
 * Turns typed event values into table positions and passes them to one shared channel, which does
 * the registering and dispatching.
 */
#include "sudoku/screens/GameEvent.h"

#include <utility>

#include "app/GameEventChannel.h"

namespace {

// The order must follow EnumGameEvent: EVENT_GAME_PAUSE is 2, so its name is the third entry.
// Swapping two entries would send one event to the listeners of the other.
constexpr const char* kNames[] = {
    s_event_game_start,      s_event_game_over,      s_event_game_pause,        s_event_game_resume,
    s_event_game_money_change, s_event_game_back_home, s_event_game_ready,      s_event_game_update_vedio,
    s_event_game_gotogame,   s_event_game_gotoover,  s_event_game_tip_change,   s_event_10game_update_vedio,
};
constexpr GameEventChannel kChannel{kNames};

} // namespace

const char* GameEvent::nameOf(EnumGameEvent event)
{
    return kChannel.nameOf(static_cast<int>(event));
}

tw::CustomListener* GameEvent::regEvent(EnumGameEvent event, Handler handler)
{
    return kChannel.regEvent(static_cast<int>(event), std::move(handler));
}

void GameEvent::unregEvent(tw::CustomListener* listener)
{
    GameEventChannel::unregEvent(listener);
}

void GameEvent::throwEvent(EnumGameEvent event, void* userData)
{
    kChannel.throwEvent(static_cast<int>(event), userData);
}
