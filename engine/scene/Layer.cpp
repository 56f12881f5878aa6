/*
 * Creates a node as large as the design area, placed by its bottom-left corner but scaled and
 * rotated about its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace tw {

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

Layer* Layer::create()
{
    return createAutoreleased(new Layer(), true);
}

}  // namespace tw
