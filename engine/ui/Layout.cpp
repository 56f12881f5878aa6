/*
 * Draws a panel's solid colour and background image, and brackets the drawing of the whole subtree
 * with clip commands when clipping is on. The background sprite is created with the first image
 * found and refitted on each size change made through setContentSize.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/DrawList.h"
#include "engine/ui/ImageSource.h"

namespace tw::ui {

Layout::Layout()
{
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}

Layout* Layout::create()
{
    return createAutoreleased(new Layout(), true);
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    SpriteFrame* frame = findImageFrame(name, type, "Layout");
    if (!frame) {
        return;
    }
    if (!_backGroundImage) {
        _backGroundImage = Sprite::create();
    }
    _backGroundImage->setSpriteFrame(frame);
    _backGroundImageName = name;
    // The image sets the size only while the panel has none, so a later image is stretched to the
    // existing size. The Node version is called directly because the fit follows below.
    if (getContentSize() == Size::ZERO) {
        Node::setContentSize(_backGroundImage->getContentSize());
    }
    fitBackGroundImage();
}

void Layout::setContentSize(const Size& size)
{
    Widget::setContentSize(size);
    fitBackGroundImage();
}

void Layout::fitBackGroundImage()
{
    if (_backGroundImage) {
        fitRenderer(*_backGroundImage, _backGroundImage->getSpriteFrame(), getContentSize());
    }
}

void Layout::visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited)
{
    // A hidden panel takes the plain path too, so it adds no clip commands.
    if (!_clipping || !isVisible()) {
        Widget::visit(list, parentToWorld, inherited);
        return;
    }
    AffineTransform nodeToWorld = getNodeToParentTransform().then(parentToWorld);
    const Size& size = getContentSize();
    // The clip rect is the content rect carried into world space. Each push needs the matching pop
    // after Widget::visit, or the clip would reach nodes drawn later.
    list.add(DrawCommand::Kind::CLIP_PUSH).clipRect = nodeToWorld.apply(Rect(0.0f, 0.0f, size.width, size.height));
    Widget::visit(list, parentToWorld, inherited);
    list.add(DrawCommand::Kind::CLIP_POP);
}

void Layout::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (_colorType == BackGroundColorType::SOLID && _backGroundOpacity > 0 && displayed.a > 0) {
        DrawCommand& command = list.add(DrawCommand::Kind::COLOR_QUAD);
        command.corners = DrawList::quadCorners(nodeToWorld, Rect(Vec2::ZERO, getContentSize()));
        // Multiplies before dividing, as integers: opacity 200 under a displayed alpha of 128
        // gives 200 * 128 / 255 = 100. Dividing first would give zero for nearly all values.
        command.color = Color4B(_backGroundColor, static_cast<std::uint8_t>(_backGroundOpacity * displayed.a / 255));
    }
    if (_backGroundImage) {
        _backGroundImage->visit(list, nodeToWorld, childInherited(displayed));
    }
}

}  // namespace tw::ui
