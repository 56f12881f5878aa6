/*
 * Keeps one image per visual state and shows the fitting one through a single sprite, with an
 * optional title label centred over it. The image loaders meet in loadStateImage, and changes of
 * image, size, state or zoom end in updateRenderers, which picks the image through shownState and
 * refits sprite and label. Drawing just visits what was prepared there, so a new setting that
 * affects the look must lead to updateRenderers too.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ImageSource.h"

namespace tw::ui {

Button::Button() : _renderer(Sprite::create())
{
    _renderer->setVisible(false);
    setTouchEnabled(true);
}

Button* Button::create()
{
    return createAutoreleased(new Button(), true);
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type)
{
    Button* button = create();
    button->loadTextures(normalImage, pressedImage, disabledImage, type);
    return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    loadStateImage(NORMAL, name, type);
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    loadStateImage(PRESSED, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    loadStateImage(DISABLED, name, type);
}

void Button::loadStateImage(State state, const std::string& name, TextureResType type)
{
    if (name.empty()) {
        return;
    }
    SpriteFrame* frame = findImageFrame(name, type, "Button");
    if (!frame) {
        return;
    }
    // Name and frame are replaced together, after the lookup has succeeded, so a failed load
    // leaves the old pair intact.
    _images[state] = {name, frame};
    // The base method is called because Button's own setContentSize would set _customSize and stop
    // later normal images from resizing the button.
    if (state == NORMAL && !_customSize) {
        Widget::setContentSize(frame->getOriginalSize());
    }
    updateRenderers();
}

Button::State Button::shownState() const
{
    State wanted = isDimmed() ? DISABLED : isHighlighted() ? PRESSED : NORMAL;
    // With no disabled image, a dimmed button falls back to NORMAL, not to PRESSED, even if it is
    // highlighted.
    return _images[wanted].frame ? wanted : NORMAL;
}

const std::string& Button::getCurrentTextureName() const
{
    return _images[shownState()].name;
}

void Button::setContentSize(const Size& size)
{
    _customSize = true;
    Widget::setContentSize(size);
    updateRenderers();
}

void Button::onVisualStateChanged()
{
    updateRenderers();
}

void Button::setPressedActionEnabled(bool enabled)
{
    _pressedActionEnabled = enabled;
    updateRenderers();
}

void Button::setZoomScale(float scale)
{
    _zoomScale = scale;
    updateRenderers();
}

void Button::updateRenderers()
{
    // Dimming wins over highlighting here as in shownState. With the default zoom scale of 0.1 a
    // pressed button gets 1.0 + 0.1 = 1.1.
    float zoom = _pressedActionEnabled && isHighlighted() && !isDimmed() ? 1.0f + _zoomScale : 1.0f;
    const Size& size = getContentSize();
    fitRenderer(*_renderer, _images[shownState()].frame.get(), size, zoom);
    if (_title) {
        _title->setPosition(size.width * 0.5f, size.height * 0.5f);
        _title->setScale(zoom);
    }
}

Label* Button::titleLabel()
{
    // The label is made on first use from the stored font, size and colour. _title is set before
    // updateRenderers runs, so that call already centres and scales the new label.
    if (!_title) {
        _title = Label::createWithTTF("", _titleFont, _titleFontSize);
        _title->setTextColor(Color4B(_titleColor));
        updateRenderers();
    }
    return _title.get();
}

void Button::setTitleText(const std::string& text)
{
    titleLabel()->setString(text);
}

std::string Button::getTitleText() const
{
    // Reads without titleLabel(), so asking for the text does not create a label.
    return _title ? _title->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color)
{
    _titleColor = color;
    titleLabel()->setTextColor(Color4B(color));
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    titleLabel()->setFontSize(size);
}

void Button::setTitleFontName(const std::string& fontFile)
{
    _titleFont = fontFile;
    titleLabel()->setFontFile(fontFile);
}

void Button::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    Color4B passed = childInherited(displayed);
    _renderer->visit(list, nodeToWorld, passed);
    if (_title && !_title->getString().empty()) {
        _title->visit(list, nodeToWorld, passed);
    }
}

}  // namespace tw::ui
