#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Color4B.h"
#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/scene/TextAlignment.h"
#include "engine/scene/Texture.h"

namespace tw {

/// One thing to draw, in design coordinates (origin bottom-left, y up).
struct DrawCommand {
    enum class Kind { TEXTURED_QUAD, COLOR_QUAD, TEXT, CLIP_PUSH, CLIP_POP };

    Kind kind = Kind::COLOR_QUAD;
    /// Quads: corners bottom-left, bottom-right, top-right, top-left, already transformed.
    std::array<Vec2, 4> corners{};
    /// Textured quads: the texture and the source region in its pixels (origin top-left, y down),
    /// as stored in the image.
    RefPtr<Texture> texture;
    Rect sourceRect;
    /// The picture is stored turned 90 degrees clockwise in the region: the corners bottom-left,
    /// bottom-right, top-right, top-left take the region's top-left, bottom-left, bottom-right and
    /// top-right. Otherwise they take its bottom-left, bottom-right, top-right and top-left.
    bool sourceRotated = false;
    /// Tint and displayed opacity (alpha) for every kind.
    Color4B color;

    /// Text runs: the string, the resolved font file, size in design units, the area
    /// (Size::ZERO: one unbounded line per '\n'), the alignment inside it, and the label's
    /// node-to-world transform (the area's bottom-left corner is the local origin).
    std::string text;
    std::string font;
    float fontSize = 0.0f;
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    AffineTransform transform;

    /// Clip pushes: the clip rectangle in design coordinates (intersected with the enclosing one
    /// by the backend).
    Rect clipRect;
};

/// The flat list of commands of one frame, in visit order. Backends draw it; headless counts it.
class DrawList {
public:
    void clear() { _commands.clear(); }
    DrawCommand& add(DrawCommand::Kind kind);
    const std::vector<DrawCommand>& commands() const { return _commands; }
    std::size_t size() const { return _commands.size(); }
    bool empty() const { return _commands.empty(); }
    std::size_t count(DrawCommand::Kind kind) const;

    /// Convenience for nodes: a quad of `size` at the local origin under `transform`.
    static std::array<Vec2, 4> quadCorners(const AffineTransform& transform, const Rect& localRect);

private:
    std::vector<DrawCommand> _commands;
};

}  // namespace tw
