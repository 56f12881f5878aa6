#pragma once
// The background screen: the paper filling the window ("bg_game") and the board frame ("game_bg"),
// whose position is where the board's lower-left corner goes.

#include "app/LayerController.h"
#include "engine/core/Vec2.h"

class ZOBgLayerController : public LayerController {
public:
    // Keeps "game_bg" and stretches "bg_game" over the whole window.
    void initial() override;
    // The position of "game_bg" (the origin when the layout lacks it).
    tw::Vec2 getBg_pos() const;

private:
    tw::Node* m_boardFrame = nullptr;
};
