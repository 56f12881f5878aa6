#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Color3B.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// A panel: a widget that groups children over an optional solid colour and background image,
/// optionally clipping them to its content rect. Not touch-enabled by default; a touch-enabled
/// panel takes (and swallows) the touches that fall on it.
class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    std::string getKind() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { _backGroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }

    /// Stretched over the content rect. A panel of zero size takes the image's size. An image
    /// that cannot be found gives a log line and leaves the background as it was.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageName() const { return _backGroundImageName; }

    /// Children (and touches on them) are cut to the content rect.
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const override { return _clipping; }

    void setContentSize(const Size& size) override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, const Color4B& inherited) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    Layout();

private:
    void fitBackGroundImage();

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor;
    std::uint8_t _backGroundOpacity = 255;
    RefPtr<Sprite> _backGroundImage;
    std::string _backGroundImageName;
    bool _clipping = false;
};

}  // namespace tw::ui
