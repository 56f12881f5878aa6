#pragma once
// The buttons of the Block screens act on touch-down: a touch that begins on one scales it to 0.8
// and runs its action at once; the release or cancel scales it back, wherever the finger is.

#include <string>

#include "engine/ui/Button.h"

class loButton {
public:
    static constexpr float kPressedScale = 0.8f;

    loButton() = delete;

    // A button showing one atlas frame in every state, with its tag and its touch handler.
    static tw::ui::Button* create(const std::string& frameName, int tag, tw::ui::Widget::TouchCallback handler);
    // The feedback of every Block button: on touch-down the button goes to 0.8 and is returned, so
    // its action runs; release and cancel put it back to 1 and, like a move, return null.
    static tw::ui::Button* pressedDown(tw::Ref* sender, tw::ui::TouchEventType type);
};
