/*
 * Gives the result and pause layers their shared button path: addButton() wires each button to
 * dealBtnClick(), which plays the sound and hands the tag to the subclass's onButton().
 */
#include "hex/SixOverlay.h"

#include <utility>

#include "app/FocusRing.h"
#include "engine/scene/Director.h"
#include "hex/SixSoundManager.h"

void SixOverlay::enter() { showDimmed(); }

tw::ui::Button* SixOverlay::addButton(tw::Node* parent, const std::string& frame, int tag, const tw::Vec2& position)
{
    // The callback holds a bare `this`, so `parent` should belong to this layer's own tree.
    tw::ui::Button* button = TouchDownButton::create(
        frame, tag, [this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); });
    button->setPosition(position);
    parent->addChild(button);
    return button;
}

void SixOverlay::dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type)
{
    // Null for anything but the touch-down, so one touch sounds and acts once.
    const tw::ui::Button* button = TouchDownButton::pressedDown(sender, type);
    if (!button) {
        return;
    }
    SixSoundManager::getInstance()->playBtn();
    onButton(button->getTag());
}

void SixOverlay::addKeys(const std::vector<tw::Node*>& buttons, std::function<void()> escape)
{
    // Moved off screen the layer is still drawn: it hears keys and must leave them alone then.
    FocusRing::addToMenu(this, buttons, [this] { return isEnter(); }, std::move(escape));
}
