#pragma once
// What the result and pause layers of the Block game share: built once with the scene, they are
// shown by moving them to x = 0 over a dimming layer that takes every touch, and hidden by moving
// them off to the left, where the dimming layer goes away with its touch listener.

#include <cstdint>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

class loTetrisLayer;

class loOverlay : public tw::Layer {
public:
    static constexpr std::uint8_t kDimOpacity = 150;

    // Shown exactly when the layer is at x = 0.
    bool isEnter() const;
    // Moves the layer to x = -(window height) and removes the dimming layer, if any.
    void exit();

protected:
    explicit loOverlay(loTetrisLayer* board) : m_board(board) {}
    // Moves the layer to x = 0 and puts the dimming layer under its content.
    void showDimmed();

    // Owned by the scene, like this layer.
    loTetrisLayer* m_board;

private:
    tw::RefPtr<tw::LayerColor> m_dimmer;
};
