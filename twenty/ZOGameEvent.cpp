/*
 * Puts a typed front on one GameEventChannel: the event value is turned into an integer and passed
 * on, while removal needs only the listener.
 */
#include "twenty/ZOGameEvent.h"

#include <utility>

#include "app/GameEventChannel.h"

namespace {

// Entry i must name the event with value i: s_zoevent_game_ready sits at index 6, the value of
// ZOEVENT_GAME_READY.
constexpr const char* kNames[] = {
    s_zoevent_game_start,     s_zoevent_game_over,      s_zoevent_game_pause,       s_zoevent_game_resume,
    s_zoevent_game_score_change, s_zoevent_game_back_home, s_zoevent_game_ready,    s_zoevent_game_update_vedio,
    s_zoevent_game_gotonext,  s_zoevent_game_updatelevel,
};
constexpr GameEventChannel kChannel{kNames};

} // namespace

const char* ZOGameEvent::nameOf(ZOEnumGameEvent event)
{
    return kChannel.nameOf(static_cast<int>(event));
}

tw::CustomListener* ZOGameEvent::regEvent(ZOEnumGameEvent event, Handler handler)
{
    return kChannel.regEvent(static_cast<int>(event), std::move(handler));
}

void ZOGameEvent::unregEvent(tw::CustomListener* listener)
{
    GameEventChannel::unregEvent(listener);
}

void ZOGameEvent::throwEvent(ZOEnumGameEvent event, void* userData)
{
    kChannel.throwEvent(static_cast<int>(event), userData);
}
