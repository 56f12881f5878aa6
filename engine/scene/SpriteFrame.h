#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Texture.h"

namespace tw {

/// A rectangle of a texture that a sprite shows: the rect in texture pixels (origin top-left; its
/// size is the upright size of the picture), whether it is stored turned 90 degrees clockwise
/// (then it covers width and height swapped in the image, from the same origin), the offset of the
/// trimmed rect's centre from the centre of the original image (y up), and the original
/// (untrimmed) size.
class SpriteFrame : public Ref {
public:
    /// From an image file (loaded through the texture cache); nullptr and a log line when missing.
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    Texture* getTexture() const { return _texture.get(); }
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    SpriteFrame* clone() const;

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    RefPtr<Texture> _texture;
    Rect _rect;
    bool _rotated;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace tw
