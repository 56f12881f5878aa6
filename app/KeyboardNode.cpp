/*
 * Ties a key listener to the node itself and a mode listener to the time between onEnter and
 * onExit. Both forward to the virtual methods of the derived class.
 */
#include "app/KeyboardNode.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/InputMode.h"
#include "engine/events/KeyboardListener.h"
#include "engine/scene/Director.h"

namespace {
tw::EventDispatcher* dispatcher() { return tw::Director::getInstance()->getEventDispatcher(); }
} // namespace

KeyboardNode::KeyboardNode()
{
    auto* keys = tw::KeyboardListener::create();
    keys->onKeyPressed = [this](tw::EventKeyboard* event, tw::Event*) { return onKeyPressed(*event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void KeyboardNode::onEnter()
{
    tw::Node::onEnter();
    _modeListener = dispatcher()->addCustomEventListener(tw::InputMode::kChangedEvent, [this](tw::EventCustom*) {
        if (!tw::InputMode::isKeyboard()) {
            onPointerTookOver();
        }
    });
}

void KeyboardNode::onExit()
{
    // The mode listener's handler holds this node's address, so it must leave the dispatcher here.
    // Clearing the pointer makes a second exit harmless.
    if (_modeListener) {
        dispatcher()->removeEventListener(_modeListener.get());
        _modeListener = nullptr;
    }
    tw::Node::onExit();
}
