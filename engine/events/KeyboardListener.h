#pragma once

#include <functional>

#include "engine/events/Event.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace tw {

/// Hears keys going down and up. A callback returns true when it used the key: the listeners
/// after it do not get it. Registered and ordered like touch listeners; one bound to a node hears
/// keys only while the node is drawn (visible with its ancestors, and running).
class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();

    std::function<bool(EventKeyboard*, Event*)> onKeyPressed;
    std::function<bool(EventKeyboard*, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

private:
    KeyboardListener() : EventListener(Type::KEYBOARD) {}
};

}  // namespace tw
