#pragma once
// The buttons of the games and the hub act on touch-down: a touch that begins on one scales it to
// 0.8 and runs its action at once; the release or cancel scales it back, wherever the finger is.

#include <string>

#include "engine/ui/Button.h"

class TouchDownButton {
public:
    static constexpr float kPressedScale = 0.8f;

    TouchDownButton() = delete;

    // A button showing one atlas frame in every state, with its tag and its touch handler.
    static tw::ui::Button* create(const std::string& frameName, int tag, tw::ui::Widget::TouchCallback handler);
    // The feedback of every touch-down button: on touch-down the button goes to 0.8 and is
    // returned, so its action runs; release and cancel put it back to 1 and, like a move, return
    // null, as does a sender that is no button.
    static tw::ui::Button* pressedDown(tw::Ref* sender, tw::ui::TouchEventType type);
};
