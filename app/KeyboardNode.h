#pragma once
// The base of a node that plays a screen by keys (a game's cursor, a menu's focus ring): it hears
// the keys while it is drawn, with scene-graph priority, and learns when the pointer takes over, so
// that it can hide its cursor or put back what the keys held.

#include "engine/core/RefPtr.h"
#include "engine/events/CustomListener.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Node.h"

class KeyboardNode : public tw::Node {
public:
    void onEnter() override;
    void onExit() override;

protected:
    KeyboardNode();
    /// True when the key is used; later listeners do not get it then.
    virtual bool onKeyPressed(const tw::EventKeyboard& event) = 0;
    /// The input mode went back to the pointer.
    virtual void onPointerTookOver() = 0;

private:
    tw::RefPtr<tw::CustomListener> _modeListener;
};
