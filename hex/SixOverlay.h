#pragma once
// The common frame of the Hex result and pause layers: built once with the scene, shown by moving
// the layer to x = 0 over a dimming layer that takes every touch, hidden by moving it off to the
// left. Their buttons act on touch-down, with a scale of 0.8 while held.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"

class SixTetrisLayer;

class SixOverlay : public tw::Layer {
public:
    static constexpr float kPressedScale = 0.8f;
    static constexpr std::uint8_t kDimmingOpacity = 150;

    // Shows the layer at x = 0 over a fresh dimming layer.
    virtual void enter();
    // Moves the layer to x = -(window height) and drops the dimming layer.
    void exit();
    // Shown: the layer's x is 0.
    bool isEnter() const;
    void dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type);
    tw::LayerColor* getDimming() const { return dimming_.get(); }

protected:
    explicit SixOverlay(SixTetrisLayer* board) : board_(board) {}
    SixTetrisLayer* board() const { return board_; }
    // A button of one atlas frame for all its states, reporting to dealBtnClick.
    tw::ui::Button* addButton(tw::Node* parent, const std::string& frame, int tag, const tw::Vec2& position);
    // What the button of this tag does when pressed.
    virtual void onButton(int tag) = 0;

private:
    tw::RefPtr<tw::LayerColor> dimming_;
    // A sibling under the same scene, alive as long as this layer.
    SixTetrisLayer* board_;
};
