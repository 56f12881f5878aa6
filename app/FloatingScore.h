#pragma once
// The floating "+points" text the tile games show where a drop scored: over a second it rises, grows
// and fades out, and it goes a second later. Two drops on one place in quick succession, or a row and
// a column of one drop, would draw their texts over each other; so a text that would meet one still
// rising starts higher, just enough to stay clear of it for the rest of that one's rise. A text with
// nothing in its way starts exactly where it is asked to.

#include <string>

#include "engine/core/Vec2.h"

namespace tw {
class LabelAtlas;
class Node;
} // namespace tw

class FloatingScore {
public:
    FloatingScore() = delete;

    // A character-atlas font: its image, its glyph cell and the character of its first glyph.
    struct Font {
        const char* file;
        int glyphWidth;
        int glyphHeight;
        int firstGlyph;
    };

    static constexpr const char* kName = "scoreText";
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRise = 80.0f;
    static constexpr float kGrowth = 1.8f;
    static constexpr float kLingerSeconds = 1.0f;
    // The least room left between two rising texts.
    static constexpr float kGap = 2.0f;

    // Adds `text` to `parent` at z-order `z`, centred on `position` or straight above it where a text
    // still rising there would be in the way. Null when the font cannot be loaded (the engine logs it).
    static tw::LabelAtlas* show(tw::Node* parent, const tw::Vec2& position, const std::string& text, const Font& font,
                                int z);

    // Shows a text in `font` on a node that is never on screen, runs its rise and fade to the end and
    // draws it at each step, leaving nothing behind. The browser compiles a function of the program
    // the first time it is called, so a game's first drop would compile all of this inside its own
    // frame; a game calls this when it is entered instead.
    static void rehearse(const Font& font);
};
