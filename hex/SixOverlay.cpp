#include "hex/SixOverlay.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "hex/SixSoundManager.h"
#include "hex/SixTetrisLayer.h"

void SixOverlay::enter()
{
    setPositionX(0.0f);
    if (dimming_) {
        dimming_->removeFromParent();
    }
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    dimming_ = tw::LayerColor::create(tw::Color4B(0, 0, 0, kDimmingOpacity), visible.width, visible.height);
    auto* swallow = tw::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    dimming_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, dimming_);
    addChild(dimming_, -1);
}

void SixOverlay::exit()
{
    setPositionX(-tw::Director::getInstance()->getWinSize().height);
    if (dimming_) {
        dimming_->removeFromParent();
        dimming_ = nullptr;
    }
}

bool SixOverlay::isEnter() const { return getPositionX() == 0.0f; }

tw::ui::Button* SixOverlay::addButton(tw::Node* parent, const std::string& frame, int tag, const tw::Vec2& position)
{
    auto* button = tw::ui::Button::create(frame, frame, frame, tw::ui::TextureResType::PLIST);
    button->setTag(tag);
    button->setPosition(position);
    button->addTouchEventListener([this](tw::Ref* sender, tw::ui::TouchEventType type) { dealBtnClick(sender, type); });
    parent->addChild(button);
    return button;
}

void SixOverlay::dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type)
{
    auto* button = dynamic_cast<tw::ui::Button*>(sender);
    if (!button) {
        return;
    }
    switch (type) {
    case tw::ui::TouchEventType::BEGAN:
        button->setScale(kPressedScale);
        SixSoundManager::getInstance()->playBtn();
        onButton(button->getTag());
        break;
    case tw::ui::TouchEventType::ENDED:
    case tw::ui::TouchEventType::CANCELED:
        button->setScale(1.0f);
        break;
    case tw::ui::TouchEventType::MOVED:
        break;
    }
}
