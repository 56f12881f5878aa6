/*
 * An atlas label does the drawing, while the widget keeps its own copy of the text and map
 * settings. Setting the properties builds a new label, and setting the text updates it and takes
 * over its size; both work without a label.
 */
#include "engine/ui/TextAtlas.h"

namespace tw::ui {

TextAtlas::TextAtlas() = default;

TextAtlas* TextAtlas::create()
{
    return createAutoreleased(new TextAtlas(), true);
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             int startChar)
{
    TextAtlas* widget = create();
    widget->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return widget;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            int startChar)
{
    _charMapFile = charMapFile;
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    // May yield no label, hence the checks for null wherever it is used.
    _label = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    if (_label) {
        _label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        _label->setPosition(Vec2::ZERO);
    }
    // Run even without a label, so the text is still stored; the content size then stays as it
    // was.
    setString(text);
}

void TextAtlas::setString(const std::string& text)
{
    _text = text;
    if (_label) {
        _label->setString(text);
        Widget::setContentSize(_label->getContentSize());
    }
}

void TextAtlas::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (_label) {
        _label->visit(list, nodeToWorld, childInherited(displayed));
    }
}

}  // namespace tw::ui
