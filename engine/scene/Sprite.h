#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

namespace tw {

/// An image, or a rectangle of one (a texture rect or a sprite frame), drawn as one quad. Its
/// content size is the frame's original size (the rect's size for plain textures).
/// A missing file or frame gives a log line naming it and a nullptr from create.
class Sprite : public Node {
public:
    /// An empty sprite (nothing drawn until a texture or frame is set).
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* create(const std::string& fileName, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    std::string getKind() const override { return "Sprite"; }

    /// Shows the frame; an unknown name logs and leaves the sprite as it was (returns false).
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    /// The frame shown now (made from the texture and rect when set from a file).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// The name of the frame or the file shown (the driver's dump reports it).
    const std::string& getImageName() const { return _imageName; }

    /// Shows the whole image; an unknown file logs and leaves the sprite as it was (returns false).
    bool setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return _texture.get(); }
    /// Shows a rectangle of the texture (pixels, origin top-left) and takes its size as content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    /// Where the trimmed rect sits inside the content size (from the frame's offset).
    Vec2 getOffsetPosition() const { return _offsetPosition; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    Sprite();
    void showFrame(SpriteFrame* frame);

private:
    RefPtr<Texture> _texture;
    RefPtr<SpriteFrame> _frame;
    std::string _imageName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace tw
