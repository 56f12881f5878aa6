#pragma once
// The background (layout "BgLayer.csb"): the empty grid under the board of each board kind, with
// the overlay of the pg or xg set, and the board position for the play screen.

#include "app/GameType.h"
#include "app/LayerController.h"
#include "engine/core/Vec2.h"

class BgLayerController : public LayerController {
public:
    void initial() override;
    using LayerController::enter;
    // Shows the grid of the kind (and the overlay of its set); an unknown kind changes nothing.
    virtual void enter(GameType kind);
    // Where the board of the kind goes: the grid's position (the 9 x 9 grid for every other kind).
    tw::Vec2 getBgPos(GameType kind) const;

private:
    void addCells(tw::Node* grid, const char* frame, float origin, float pitch, int size, int z);
    void addLine(tw::Node* grid, const char* frame, const tw::Vec2& at, float length, bool vertical);

    tw::Node* m_grid9 = nullptr;
    tw::Node* m_grid6 = nullptr;
    tw::Node* m_grid4 = nullptr;
    tw::Node* m_overlayPg = nullptr;
    tw::Node* m_overlayXg = nullptr;
};
