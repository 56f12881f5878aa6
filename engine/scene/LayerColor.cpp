/*
 * Fills a layer's rectangle with a single colour quad. The colour given at creation is stored as
 * the node's own colour and opacity, so later changes to either, and values inherited from
 * parents, reach the quad through the displayed colour.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"

namespace tw {

LayerColor::LayerColor(const Color4B& color, float width, float height)
{
    setColor(color.rgb());
    setOpacity(color.a);
    // Replaces the full design size that the Layer constructor has already set.
    setContentSize({width, height});
}

LayerColor* LayerColor::create()
{
    return create(Color4B{0, 0, 0, 0});
}

LayerColor* LayerColor::create(const Color4B& color)
{
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased(new LayerColor(color, width, height), true);
}

void LayerColor::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    // The default layer has alpha 0, so it adds no command until its opacity is raised.
    if (displayed.a == 0) {
        return;
    }
    DrawCommand& command = list.add(DrawCommand::Kind::COLOR_QUAD);
    command.corners = DrawList::quadCorners(nodeToWorld, Rect{Vec2::ZERO, getContentSize()});
    command.color = displayed;
}

}  // namespace tw
