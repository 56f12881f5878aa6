#pragma once
// The common frame of the Hex result and pause layers: the frame's dimmed overlay, whose buttons
// act on touch-down with a scale of 0.8 while held and the button sound.

#include <functional>
#include <string>
#include <vector>

#include "app/DimmedOverlay.h"
#include "app/TouchDownButton.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Button.h"

class SixTetrisLayer;

class SixOverlay : public DimmedOverlay {
public:
    static constexpr float kPressedScale = TouchDownButton::kPressedScale;
    static constexpr std::uint8_t kDimmingOpacity = kDimOpacity;

    // Shows the layer at x = 0 over the dimming layer.
    virtual void enter();
    void dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type);

protected:
    explicit SixOverlay(SixTetrisLayer* board) : board_(board) {}
    SixTetrisLayer* board() const { return board_; }
    // A button of one atlas frame for all its states, reporting to dealBtnClick.
    tw::ui::Button* addButton(tw::Node* parent, const std::string& frame, int tag, const tw::Vec2& position);
    // What the button of this tag does when pressed.
    virtual void onButton(int tag) = 0;
    // Keys while the layer is shown: a focus ring over the buttons (in Tab order), Escape runs
    // `escape` (if any), and no other key reaches the board below.
    void addKeys(const std::vector<tw::Node*>& buttons, std::function<void()> escape);

private:
    // A sibling under the same scene, alive as long as this layer.
    SixTetrisLayer* board_;
};
