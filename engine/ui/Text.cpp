/*
 * The text is kept in a label that this widget owns, positions and draws itself. Setters that can
 * change the measured size pass the value to the label, then copy its size back to the widget
 * through followLabelSize; a new setter of that sort must do the same.
 */
#include "engine/ui/Text.h"

namespace tw::ui {

Text::Text() : _label(Label::createWithTTF("", "", 20.0f))
{
    followLabelSize();
}

Text* Text::create()
{
    return createAutoreleased(new Text(), true);
}

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    Text* widget = create();
    widget->setFontName(fontFile);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

void Text::setString(const std::string& text)
{
    _label->setString(text);
    followLabelSize();
}

void Text::setFontName(const std::string& fontFile)
{
    _label->setFontFile(fontFile);
    followLabelSize();
}

void Text::setFontSize(float size)
{
    _label->setFontSize(size);
    followLabelSize();
}

void Text::setTextAreaSize(const Size& size)
{
    _label->setDimensions(size.width, size.height);
    followLabelSize();
}

void Text::followLabelSize()
{
    const Size& size = _label->getContentSize();
    // Calls the base by name: this class's own setContentSize sets the text area, which leads back
    // here and would recurse without end.
    Widget::setContentSize(size);
    _label->setPosition(size.width * 0.5f, size.height * 0.5f);
}

void Text::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (!_label->getString().empty()) {
        _label->visit(list, nodeToWorld, childInherited(displayed));
    }
}

}  // namespace tw::ui
