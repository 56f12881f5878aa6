/*
 * Collects a frame's draw commands in visit order: a node appends one, fills it through the
 * returned reference, and takes its corners from the shared helper.
 */
#include "engine/scene/DrawList.h"

#include <algorithm>

namespace tw {

DrawCommand& DrawList::add(DrawCommand::Kind kind)
{
    // The reference points into the vector, so finish filling it before the next add or clear can
    // invalidate it.
    DrawCommand& command = _commands.emplace_back();
    command.kind = kind;
    return command;
}

std::size_t DrawList::count(DrawCommand::Kind kind) const
{
    return static_cast<std::size_t>(std::count_if(_commands.begin(), _commands.end(),
                                                  [kind](const DrawCommand& command) { return command.kind == kind; }));
}

// Each corner is transformed separately, so a rotated rectangle stays a tilted quad instead of
// growing into its bounding box.
std::array<Vec2, 4> DrawList::quadCorners(const AffineTransform& transform, const Rect& localRect)
{
    return {transform.apply(Vec2{localRect.getMinX(), localRect.getMinY()}),
            transform.apply(Vec2{localRect.getMaxX(), localRect.getMinY()}),
            transform.apply(Vec2{localRect.getMaxX(), localRect.getMaxY()}),
            transform.apply(Vec2{localRect.getMinX(), localRect.getMaxY()})};
}

}  // namespace tw
