#pragma once

#include <string>

#include "engine/core/Color4B.h"
#include "engine/core/Size.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextAlignment.h"

namespace tw {

/// Text drawn with a font file. With dimensions of Size::ZERO the content size is the measured
/// text (FontMetrics); otherwise it is the dimensions and the text is aligned inside them
/// (the backend wraps at the width). The anchor defaults to the middle.
/// A font file that cannot be found gives a log line; the label still works (backends fall back).
class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    std::string getKind() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    void setFontFile(const std::string& fontFile);
    /// As given to create.
    const std::string& getFontFile() const { return _fontFile; }
    /// Resolved through the search paths (empty when not found).
    const std::string& getFontPath() const { return _fontPath; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setAlignment(TextHAlignment hAlign) { _hAlign = hAlign; }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { _hAlign = hAlign; }
    void setVerticalAlignment(TextVAlignment vAlign) { _vAlign = vAlign; }
    TextHAlignment getHorizontalAlignment() const { return _hAlign; }
    TextVAlignment getVerticalAlignment() const { return _vAlign; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    Label(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
          TextHAlignment hAlign, TextVAlignment vAlign);
    void updateContentSize();

private:
    std::string _text;
    std::string _fontFile;
    std::string _fontPath;
    float _fontSize;
    Size _dimensions;
    TextHAlignment _hAlign;
    TextVAlignment _vAlign;
    Color4B _textColor;
};

}  // namespace tw
