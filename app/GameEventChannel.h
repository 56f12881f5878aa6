#pragma once
// The custom events of one game: a fixed table of names indexed by the game's event enum, thrown
// and listened to through the director's event dispatcher. Listeners are global (tied to no node):
// whoever registers one removes it. Sudoku and Twenty each wrap one channel in their event class.

#include <functional>
#include <span>

#include "engine/events/CustomListener.h"
#include "engine/events/EventCustom.h"

class GameEventChannel {
public:
    using Handler = std::function<void(tw::EventCustom*)>;

    // Listeners of every game's events sit at this fixed priority.
    static constexpr int kListenerPriority = 12;

    explicit constexpr GameEventChannel(std::span<const char* const> names) : m_names(names) {}

    // The event's name, or nullptr for an index outside the table.
    const char* nameOf(int index) const;
    // A listener for the event's name; nullptr (nothing added) for an index outside the table.
    // The dispatcher keeps the listener until unregEvent.
    tw::CustomListener* regEvent(int index, Handler handler) const;
    static void unregEvent(tw::CustomListener* listener);
    // Synchronous: every handler has run on return. An index outside the table dispatches nothing.
    void throwEvent(int index, void* userData) const;

private:
    std::span<const char* const> m_names;
};
