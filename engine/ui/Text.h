#pragma once

#include <string>

#include "engine/core/Color4B.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// A text widget drawn with a font file. Its content size is the measured text, or the text
/// area when one is set (the text is aligned, and wrapped, inside it). Setting a content size
/// sets the text area.
class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile, float fontSize);
    std::string getKind() const override { return "Text"; }

    void setString(const std::string& text);
    const std::string& getString() const { return _label->getString(); }
    /// A font file through the search paths; one that cannot be found gives a log line and the
    /// backend's default font.
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return _label->getFontFile(); }
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    void setTextColor(const Color4B& color) { _label->setTextColor(color); }
    const Color4B& getTextColor() const { return _label->getTextColor(); }
    /// Size::ZERO: no area, one line per '\n'.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _label->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlignment alignment) { _label->setHorizontalAlignment(alignment); }
    TextHAlignment getTextHorizontalAlignment() const { return _label->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment) { _label->setVerticalAlignment(alignment); }
    TextVAlignment getTextVerticalAlignment() const { return _label->getVerticalAlignment(); }

    void setContentSize(const Size& size) override { setTextAreaSize(size); }
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    Text();

private:
    void followLabelSize();
    RefPtr<Label> _label;
};

}  // namespace tw::ui
