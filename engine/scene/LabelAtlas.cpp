/*
 * Draws a string as a row of fixed-size cells, each a textured quad cut from a character-map
 * image. Creation validates the item size and loads the texture first, so the later glyph lookup
 * can divide by the item size and use the texture without checks. Lookup and drawing share the
 * same numbering, counted from the start character.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/core/Log.h"
#include "engine/scene/DrawList.h"
#include "engine/scene/TextureCache.h"

namespace tw {

LabelAtlas::LabelAtlas(Texture* texture, const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
    : _texture(texture), _charMapFile(charMapFile), _itemWidth(itemWidth), _itemHeight(itemHeight),
      _startChar(startChar)
{
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startChar)
{
    // Rejected before anything is allocated, because glyphRect divides by both values.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: \"%s\" has a bad item size %d x %d", charMapFile.c_str(), itemWidth, itemHeight);
        return nullptr;
    }
    // The texture cache reports a missing character map.
    Texture* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        return nullptr;
    }
    auto* label = new LabelAtlas(texture, charMapFile, itemWidth, itemHeight, startChar);
    label->setString(text);
    return createAutoreleased(label, true);
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    // The width counts bytes of the string, the same unit draw steps through, so the box and the
    // drawn cells agree.
    setContentSize({static_cast<float>(_itemWidth) * static_cast<float>(text.size()), static_cast<float>(_itemHeight)});
}

bool LabelAtlas::glyphRect(unsigned char c, Rect& rect) const
{
    int columns = _texture->getPixelsWide() / _itemWidth;
    int rows = _texture->getPixelsHigh() / _itemHeight;
    // With a 64 x 32 image, 16 x 16 items and start character 48, '6' (54) has index 6. Four
    // columns put it in column 2, row 1, giving the source rectangle (32, 16, 16, 16).
    int index = static_cast<int>(c) - _startChar;
    // An image narrower than one item has zero columns and must be refused before the modulo
    // below. Zero rows make the limit zero, which refuses every index.
    if (columns <= 0 || index < 0 || index >= columns * rows) {
        return false;
    }
    rect = Rect{static_cast<float>((index % columns) * _itemWidth), static_cast<float>((index / columns) * _itemHeight),
                static_cast<float>(_itemWidth), static_cast<float>(_itemHeight)};
    return true;
}

void LabelAtlas::draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed)
{
    if (displayed.a == 0) {
        return;
    }
    for (std::size_t i = 0; i < _text.size(); ++i) {
        Rect source;
        // The cast keeps bytes above 127 positive where plain char is signed.
        if (!glyphRect(static_cast<unsigned char>(_text[i]), source)) {
            continue;
        }
        // The cell's place comes from the loop index, so a skipped character leaves a gap and
        // later ones do not shift.
        Rect cell{static_cast<float>(i) * static_cast<float>(_itemWidth), 0.0f, static_cast<float>(_itemWidth),
                  static_cast<float>(_itemHeight)};
        DrawCommand& command = list.add(DrawCommand::Kind::TEXTURED_QUAD);
        command.corners = DrawList::quadCorners(nodeToWorld, cell);
        command.texture = _texture;
        command.sourceRect = source;
        command.color = displayed;
    }
}

}  // namespace tw
