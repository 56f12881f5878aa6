#pragma once

namespace tw {

/// Whether the player is using the keys or the pointer: keyboard cursors and focus rings show
/// only in keyboard mode. The event dispatcher keeps it (a key press switches to keys, a touch
/// beginning to the pointer) and dispatches the custom event kChangedEvent when it changes.
class InputMode {
public:
    static constexpr const char* kChangedEvent = "tw_input_mode_changed";

    static bool isKeyboard();
    /// The dispatcher's: sets the mode; true when it changed.
    static bool setKeyboard(bool keyboard);

    /// While one lives the mode stays as it is: a key that presses a button with a made-up touch
    /// is still a key.
    class Keep {
    public:
        Keep();
        ~Keep();
        Keep(const Keep&) = delete;
        Keep& operator=(const Keep&) = delete;
    };
};

}  // namespace tw
