/*
 * Shows and hides a layer by moving it, so its widgets and their state survive while it is off
 * screen. regLayer comes first, since enter and exit do nothing without a node.
 */
#include "app/LayerController.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

void LayerController::regLayer(tw::Node* node)
{
    // Set before initial(), which looks up its widgets through this pointer.
    m_layer = node;
    initial();
}

void LayerController::enter()
{
    if (!m_layer) {
        return;
    }
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    m_layer->setIgnoreAnchorPointForPosition(false);
    m_layer->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    m_layer->setPosition(tw::Vec2(0.5f * win.width, 0.5f * win.height));
    m_isShow = true;
}

void LayerController::exit()
{
    if (!m_layer) {
        return;
    }
    // Twice the height is past the right edge of any portrait window.
    const tw::Size win = tw::Director::getInstance()->getWinSize();
    m_layer->setPosition(tw::Vec2(2.0f * win.height, 0.0f));
    m_isShow = false;
}

void LayerController::onTouch(tw::Vec2& /*location*/) {}

void LayerController::onTouchEnd() {}
