#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace tw {

/// Text drawn from a character-map image: glyphs of itemWidth x itemHeight laid out left to
/// right, rows top down, the first being `startChar`. Character c draws glyph c - startChar; a
/// character outside the image is skipped (its cell stays empty), never read out of bounds.
/// Content size: one cell per character.
class LabelAtlas : public Node {
public:
    /// nullptr and a log line when the image cannot be found or the item size is not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startChar);
    std::string getKind() const override { return "LabelAtlas"; }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    const std::string& getCharMapFile() const { return _charMapFile; }
    Texture* getTexture() const { return _texture.get(); }
    int getItemWidth() const { return _itemWidth; }
    int getItemHeight() const { return _itemHeight; }
    int getStartChar() const { return _startChar; }
    /// The glyph's source rect for character `c`, or false when the image has no such glyph.
    bool glyphRect(unsigned char c, Rect& rect) const;

    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    LabelAtlas(Texture* texture, const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);

private:
    RefPtr<Texture> _texture;
    std::string _charMapFile;
    std::string _text;
    int _itemWidth;
    int _itemHeight;
    int _startChar;
};

}  // namespace tw
