#pragma once
// The frame of the games' result and pause layers: built once with the scene, shown by moving the
// layer to x = 0 over a dimming layer that takes every touch, hidden by moving it off to the left,
// where the dimming layer goes away with its touch listener.

#include <cstdint>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

class DimmedOverlay : public tw::Layer {
public:
    static constexpr std::uint8_t kDimOpacity = 150;
    static constexpr int kDimmerZ = -1;

    // Shown exactly when the layer is at x = 0.
    bool isEnter() const;
    // Moves the layer to x = -(window height) and removes the dimming layer, if any.
    void exit();
    // The dimming layer while shown, named "dimmer"; null while hidden.
    tw::LayerColor* getDimming() const { return m_dimmer.get(); }

protected:
    DimmedOverlay() = default;
    // Moves the layer to x = 0 and puts the dimming layer under its content; one already there stays.
    void showDimmed();

private:
    tw::RefPtr<tw::LayerColor> m_dimmer;
};
