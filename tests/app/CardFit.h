#pragma once
// The rule every dialog keeps (docs/style.md): a button of a card lies on the card, 24 or more inside
// its edges, whichever nodes the two hang from.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Node.h"

namespace cardfit {

inline constexpr float kMargin = 24.0f;

inline tw::Rect worldBox(const tw::Node& node)
{
    const tw::Rect box = node.getBoundingBox();
    const tw::Node* parent = node.getParent();
    if (!parent) {
        return box;
    }
    const tw::Vec2 low = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const tw::Vec2 high = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    return tw::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

inline void expectHeldByCard(const tw::Node& card, const std::vector<const tw::Node*>& buttons)
{
    const tw::Rect face = worldBox(card);
    for (const tw::Node* button : buttons) {
        SCOPED_TRACE(button->getName());
        const tw::Rect box = worldBox(*button);
        EXPECT_GE(box.getMinX() - face.getMinX(), kMargin);
        EXPECT_GE(face.getMaxX() - box.getMaxX(), kMargin);
        EXPECT_GE(box.getMinY() - face.getMinY(), kMargin);
        EXPECT_GE(face.getMaxY() - box.getMaxY(), kMargin);
    }
}

} // namespace cardfit
