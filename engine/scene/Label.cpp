/*
 * Keeps a text node's content size in step with its string, font, font size and dimensions, and
 * emits one text command when drawn. The font name is resolved to a path once, when it is set;
 * measuring and drawing then both use that path. Setters that can change the measured size
 * recompute it, while alignment and colour are just read at the next draw.
 */
#include "engine/scene/Label.h"

#include "engine/core/Log.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/FontMetrics.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"

namespace tw {

namespace {
// Returns an empty path both when no font was named and when the file is missing; only the missing
// file is reported.
std::string resolveFont(const std::string& fontFile)
{
    if (fontFile.empty()) {
        return {};
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(fontFile)) {
        MissingResources::report("font", fontFile);
        return {};
    }
    return files->fullPathForFilename(fontFile);
}
}  // namespace

Label::Label(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
             TextHAlignment hAlign, TextVAlignment vAlign)
    : _text(text), _fontFile(fontFile), _fontSize(fontSize), _dimensions(dimensions), _hAlign(hAlign), _vAlign(vAlign)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    Label* label = new Label(text, fontFile, fontSize, dimensions, hAlign, vAlign);
    // The path must be resolved before the size is computed, since measuring takes the path rather
    // than the given name.
    label->_fontPath = resolveFont(fontFile);
    label->updateContentSize();
    return createAutoreleased(label, true);
}

void Label::setString(const std::string& text)
{
    // An unchanged string skips the measurement, so setting the same text every frame costs just a
    // comparison.
    if (text != _text) {
        _text = text;
        updateContentSize();
    }
}

void Label::setFontFile(const std::string& fontFile)
{
    _fontFile = fontFile;
    _fontPath = resolveFont(fontFile);
    updateContentSize();
}

void Label::setFontSize(float size)
{
    _fontSize = size;
    updateContentSize();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign)
{
    // Alignment moves text inside the area without changing the area, so no new measurement is
    // needed.
    _hAlign = hAlign;
    _vAlign = vAlign;
}

void Label::setDimensions(float width, float height)
{
    _dimensions = {width, height};
    updateContentSize();
}

void Label::updateContentSize()
{
    // Both dimensions must be positive to fix the size and skip measuring. With {200, 0} the width
    // stays 200 and the height is the measured one.
    if (_dimensions.width > 0.0f && _dimensions.height > 0.0f) {
        setContentSize(_dimensions);
        return;
    }
    Size measured = FontMetrics::current().measure(_text, _fontPath, _fontSize);
    // A width alone wraps the text there; the height then follows the measured lines.
    if (_dimensions.width > 0.0f) {
        measured.width = _dimensions.width;
    }
    setContentSize(measured);
}

void Label::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    // Nothing visible means no command, though the node keeps its content size for layout.
    if (_text.empty() || displayed.a == 0) {
        return;
    }
    DrawCommand& command = list.add(DrawCommand::Kind::TEXT);
    command.text = _text;
    command.font = _fontPath;
    command.fontSize = _fontSize;
    command.dimensions = getContentSize();
    command.hAlign = _hAlign;
    command.vAlign = _vAlign;
    command.transform = nodeToWorld;
    command.corners = DrawList::quadCorners(nodeToWorld, Rect{Vec2::ZERO, getContentSize()});
    // The text colour is a separate tint combined with the node's displayed colour, so fading the
    // node fades the text too.
    command.color = modulate(_textColor, displayed);
}

}  // namespace tw
