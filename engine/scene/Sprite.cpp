/*
 * Shows a texture, or a rectangle of it, as one quad. Textures come in through setTexture and
 * frames through showFrame; both end in the three-argument setTextureRect, which stores the rect,
 * centres it in the untrimmed size and makes that size the content size. draw later turns this
 * state into a draw command. Setting a texture or a frame by pointer clears the image name, so the
 * overloads that take a name store it last.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace tw {

Sprite::Sprite()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite* Sprite::create()
{
    return createAutoreleased(new Sprite(), true);
}

Sprite* Sprite::create(const std::string& fileName)
{
    Sprite* sprite = new Sprite();
    return createAutoreleased(sprite, sprite->setTexture(fileName));
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect)
{
    Sprite* sprite = new Sprite();
    bool loaded = sprite->setTexture(fileName);
    if (loaded) {
        // setTexture has just selected the whole image, so the narrower rect must be set second or
        // it would be overwritten.
        sprite->setTextureRect(rect);
    }
    return createAutoreleased(sprite, loaded);
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        log("Sprite::createWithTexture(): the texture is null");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    Sprite* sprite = createWithTexture(texture);
    if (sprite) {
        sprite->setTextureRect(rect, rotated, rect.size);
    }
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName)
{
    Sprite* sprite = new Sprite();
    return createAutoreleased(sprite, sprite->setSpriteFrame(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite::createWithSpriteFrame(): the frame is null");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        // The lookup itself is silent about an unknown name, so the report is made here, before
        // the sprite's state has changed.
        SpriteFrameCache::getInstance()->reportMissingFrame(frameName);
        return false;
    }
    showFrame(frame);
    _imageName = frameName;
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Sprite::setSpriteFrame(): the frame is null");
        return;
    }
    showFrame(frame);
    _imageName.clear();
}

void Sprite::showFrame(SpriteFrame* frame)
{
    _frame = frame;
    _texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // The offset moves the trimmed picture inside the untrimmed size (offset is y up, from the centre).
    Size original = frame->getOriginalSize();
    Size trimmed = frame->getRect().size;
    // Must follow setTextureRect, which resets the offset to the plain centred position. With an
    // original size of 100x80, a trimmed size of 60x40 and a frame offset of (5, -10), the result
    // is (20 + 5, 20 - 10) = (25, 10).
    _offsetPosition = {(original.width - trimmed.width) * 0.5f + frame->getOffset().x,
                       (original.height - trimmed.height) * 0.5f + frame->getOffset().y};
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (_frame) {
        return _frame.get();
    }
    // With no stored frame, each call builds a new one, so pointers from two calls differ.
    // isFrameDisplayed therefore also accepts a frame with the same texture and rect.
    return _texture ? SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, Vec2::ZERO, _rect.size)
                    : nullptr;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame || !_texture) {
        return false;
    }
    return frame == _frame.get() || (frame->getTexture() == _texture.get() && frame->getRect() == _rect);
}

bool Sprite::setTexture(const std::string& fileName)
{
    // The texture cache reports a missing image.
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return false;
    }
    setTexture(texture);
    _imageName = fileName;
    return true;
}

// A null texture leaves the last rect and content size in place; draw then adds nothing.
void Sprite::setTexture(Texture* texture)
{
    _texture = texture;
    _frame = nullptr;
    _imageName.clear();
    if (texture) {
        setTextureRect(Rect{Vec2::ZERO, texture->getContentSize()});
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    _offsetPosition = {(untrimmedSize.width - rect.size.width) * 0.5f,
                       (untrimmedSize.height - rect.size.height) * 0.5f};
    setContentSize(untrimmedSize);
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (!_texture || displayed.a == 0) {
        return;
    }
    Rect local{_offsetPosition, _rect.size};
    DrawCommand& command = list.add(DrawCommand::Kind::TEXTURED_QUAD);
    command.corners = DrawList::quadCorners(nodeToWorld, local);
    // Flipping exchanges corners and leaves the source rect alone, so the picture is mirrored
    // inside the same area. With both flags set, corners 0, 1, 2, 3 become 2, 3, 0, 1, which is a
    // half turn.
    if (_flippedX) {
        std::swap(command.corners[0], command.corners[1]);
        std::swap(command.corners[2], command.corners[3]);
    }
    if (_flippedY) {
        std::swap(command.corners[0], command.corners[3]);
        std::swap(command.corners[1], command.corners[2]);
    }
    command.texture = _texture;
    // The stored rect has the upright size, but a turned picture covers swapped sides in the
    // image: an upright 60x40 rect reads 40x60 pixels from the same origin.
    command.sourceRect = _rectRotated ? Rect{_rect.origin, Size{_rect.size.height, _rect.size.width}} : _rect;
    command.sourceRotated = _rectRotated;
    command.color = displayed;
}

}  // namespace tw
