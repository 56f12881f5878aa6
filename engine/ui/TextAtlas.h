#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// Text drawn from a character-map image (digits, times, counters), built on the scene's
/// character-atlas label: glyphs of itemWidth x itemHeight, the first being `startChar`.
/// A character outside the map is skipped. Its content size is one cell per character.
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    /// An image that cannot be found gives a log line; the widget then keeps its text and draws nothing.
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             int startChar);
    std::string getKind() const override { return "TextAtlas"; }

    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    TextAtlas();

private:
    RefPtr<LabelAtlas> _label;
    std::string _text;
    std::string _charMapFile;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

}  // namespace tw::ui
