/*
 * Builds buttons and gives them their press feedback. A touch handler passes its arguments to
 * pressedDown and acts when it gets a button back, which happens once per touch, at its start.
 */
#include "app/TouchDownButton.h"

tw::ui::Button* TouchDownButton::create(const std::string& frameName, int tag, tw::ui::Widget::TouchCallback handler)
{
    auto* button = tw::ui::Button::create(frameName, frameName, frameName, tw::ui::TextureResType::PLIST);
    button->setTag(tag);
    button->addTouchEventListener(std::move(handler));
    return button;
}

tw::ui::Button* TouchDownButton::pressedDown(tw::Ref* sender, tw::ui::TouchEventType type)
{
    // The cast also yields null for a null sender, so both cases end here.
    auto* button = dynamic_cast<tw::ui::Button*>(sender);
    if (!button) {
        return nullptr;
    }
    switch (type) {
    case tw::ui::TouchEventType::BEGAN:
        button->setScale(kPressedScale);
        return button;
    case tw::ui::TouchEventType::ENDED:
    case tw::ui::TouchEventType::CANCELED:
        button->setScale(1.0f);
        return nullptr;
    case tw::ui::TouchEventType::MOVED:
        return nullptr;
    }
    return nullptr;
}
