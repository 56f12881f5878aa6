#pragma once

#include <array>
#include <string>

#include "engine/core/Color3B.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// A button with normal, pressed and disabled images and an optional title. Touch-enabled from
/// creation. It shows the disabled image while dim (not bright, or not enabled), the pressed
/// image while highlighted, else the normal one; a state without an image shows the normal image.
/// Its content size follows the normal image until a size is set; the images are stretched to a
/// size that was set.
class Button : public Widget {
public:
    static Button* create();
    /// Empty names are skipped (that state falls back to the normal image).
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    std::string getKind() const override { return "Button"; }

    /// Each name that cannot be found gives a log line and leaves that state's image as it was.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return _images[NORMAL].name; }
    const std::string& getPressedTextureName() const { return _images[PRESSED].name; }
    const std::string& getDisabledTextureName() const { return _images[DISABLED].name; }
    /// The image name shown now (the driver's dump reports it).
    const std::string& getCurrentTextureName() const;
    /// The texture drawn now: the image file, or the sheet a frame comes from (null when none).
    const Texture* getCurrentTexture() const { return _renderer ? _renderer->getTexture() : nullptr; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    /// A font file through the search paths.
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return _titleFont; }

    /// While pressed, the image and title grow by the zoom scale (0.1 by default: to 110 %).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale);
    float getZoomScale() const { return _zoomScale; }

    void setContentSize(const Size& size) override;
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    Button();
    void onVisualStateChanged() override;

private:
    enum State { NORMAL, PRESSED, DISABLED, STATE_COUNT };
    struct StateImage {
        std::string name;
        RefPtr<SpriteFrame> frame;
    };

    void loadStateImage(State state, const std::string& name, TextureResType type);
    State shownState() const;
    void updateRenderers();
    Label* titleLabel();

    std::array<StateImage, STATE_COUNT> _images;
    RefPtr<Sprite> _renderer;
    RefPtr<Label> _title;
    Color3B _titleColor;
    float _titleFontSize = 14.0f;
    std::string _titleFont;
    bool _customSize = false;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace tw::ui
