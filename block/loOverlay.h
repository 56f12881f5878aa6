#pragma once
// What the result and pause layers of the Block game share: the frame's dimmed overlay, the panel
// their content sits on, the board they act on, and their keys.

#include <functional>
#include <string>
#include <vector>

#include "app/DimmedOverlay.h"
#include "engine/scene/Sprite.h"

class loTetrisLayer;

class loOverlay : public DimmedOverlay {
protected:
    explicit loOverlay(loTetrisLayer* board) : m_board(board) {}

    // The layer's panel, named "panel", centred across the window at the given height.
    tw::Sprite* addPanel(const std::string& fileName, const tw::Size& size, float y);
    // While the layer is shown a focus ring moves over its buttons (the first has the focus) and
    // presses them, Escape runs `escape` (when given), and every other key stays here: the board
    // below gets none.
    void addKeys(const std::vector<tw::Node*>& buttons, std::function<void()> escape);

    // Owned by the scene, like this layer.
    loTetrisLayer* m_board;
};
