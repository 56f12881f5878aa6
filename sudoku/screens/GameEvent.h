#pragma once
// Registers, removes and throws the Sudoku game's custom events through the director's event
// dispatcher. Listeners are global (tied to no node): whoever registers one removes it.

#include "app/GameEventChannel.h"
#include "sudoku/screens/EnumGameEvent.h"

class GameEvent {
public:
    using Handler = GameEventChannel::Handler;

    GameEvent() = delete;

    // The event's name, or nullptr for a value outside 0 ... 11.
    static const char* nameOf(EnumGameEvent event);

    // A listener for the event's name at fixed priority 12; nullptr (nothing added) for a value
    // outside 0 ... 11. The dispatcher keeps the listener until unregEvent.
    static tw::CustomListener* regEvent(EnumGameEvent event, Handler handler);
    static void unregEvent(tw::CustomListener* listener);
    // Synchronous: every handler has run on return. A value outside 0 ... 11 dispatches nothing.
    static void throwEvent(EnumGameEvent event, void* userData);
};
