/*
 * Builds the immutable description of a picture inside a texture. The factories all end in the
 * five-argument createWithTexture, which refuses a null texture, so a frame made here starts with
 * a texture.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/scene/TextureCache.h"

namespace tw {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : _texture(texture), _rect(rect), _rotated(rotated), _offset(offset), _originalSize(originalSize)
{
}

SpriteFrame* SpriteFrame::create(const std::string& fileName, const Rect& rect)
{
    // The texture cache reports a missing image.
    Texture* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect)
{
    // An untrimmed picture: the original size equals the rect's size and the offset is zero, so a
    // sprite places it at (0, 0) of its content.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    if (!texture) {
        log("SpriteFrame: the texture is null");
        return nullptr;
    }
    return createAutoreleased(new SpriteFrame(texture, rect, rotated, offset, originalSize), true);
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy is a separate frame object that refers to the same texture; no image is loaded
    // again.
    return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

}  // namespace tw
