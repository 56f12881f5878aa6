#pragma once
// The badge on the play screen's hint button ("bg_tip_num" of "btn_tip", its number "tip_num"):
// the hints in stock; with none, at the clock's tick, the buy sign and a jump that goes on until a
// hint is in stock again.

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextAtlas.h"

class HintBadge {
public:
    static constexpr float kJumpHeight = 30.0f;
    static constexpr float kJumpPause = 1.0f;

    // Finds the badge under the play screen's layer and keeps its place to come back to.
    void find(tw::Node* layer);
    // The stock as it changed: a hint in stock stops the jump.
    void show(int tips);
    // One tick of the play clock with `tips` in stock.
    void tick(int tips);

private:
    void setJumping(bool jumping);

    tw::Node* m_badge = nullptr;
    tw::ui::TextAtlas* m_number = nullptr;
    tw::Vec2 m_restPosition;
    bool m_jumping = false;
};
