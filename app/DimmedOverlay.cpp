/*
 * Shows and hides a layer by moving it, with x as the only record of whether it is shown; the
 * dimmer is made on showing and dropped on hiding.
 */
#include "app/DimmedOverlay.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"

bool DimmedOverlay::isEnter() const { return getPositionX() == 0.0f; }

void DimmedOverlay::exit()
{
    setPositionX(-tw::Director::getInstance()->getWinSize().height);
    if (m_dimmer) {
        m_dimmer->removeFromParent();
        m_dimmer = nullptr;
    }
}

void DimmedOverlay::showDimmed()
{
    setPositionX(0.0f);
    // A second dimmer would darken the screen twice and leave the first without a pointer to
    // remove it by.
    if (m_dimmer) {
        return;
    }
    const tw::Size visible = tw::Director::getInstance()->getVisibleSize();
    m_dimmer = tw::LayerColor::create(tw::Color4B(0, 0, 0, kDimOpacity), visible.width, visible.height);
    m_dimmer->setName("dimmer");
    auto* swallow = tw::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](tw::Touch*, tw::Event*) { return true; };
    m_dimmer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, m_dimmer.get());
    addChild(m_dimmer.get(), kDimmerZ);
}
