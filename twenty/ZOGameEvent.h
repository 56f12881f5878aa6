#pragma once
// Registers, removes and throws the Twenty game's custom events through the director's event
// dispatcher. Listeners are global (tied to no node): whoever registers one removes it.

#include "app/GameEventChannel.h"
#include "twenty/ZOEnumGameEvent.h"

class ZOGameEvent {
public:
    using Handler = GameEventChannel::Handler;

    ZOGameEvent() = delete;

    // The event's name, or nullptr for a value outside 0 ... 9.
    static const char* nameOf(ZOEnumGameEvent event);

    // A listener for the event's name at fixed priority 12; nullptr (nothing added) for a value
    // outside 0 ... 9. The dispatcher keeps the listener until unregEvent.
    static tw::CustomListener* regEvent(ZOEnumGameEvent event, Handler handler);
    static void unregEvent(tw::CustomListener* listener);
    // Synchronous: every handler has run on return. A value outside 0 ... 9 dispatches nothing.
    static void throwEvent(ZOEnumGameEvent event, void* userData);
};
