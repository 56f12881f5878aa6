#pragma once
// The play area: holds the current board, rebuilt at every start, and passes it touches and frames.

#include "app/LayerController.h"
#include "engine/core/RefPtr.h"
#include "twenty/ZOTileMatrix.h"

class ZOBgLayerController;

class ZOGameLayerController : public LayerController {
public:
    void initial() override {}
    // Score 0, show the screen, a new board, then drop the textures nothing uses any more.
    void enter() override;
    // The touch goes to the board.
    void onTouch(tw::Vec2& location) override;
    // One frame: the falling tiles move.
    void onUpdate(float dt);

    // Replaces the board with a new one at the board frame's position.
    void createMatrix();
    ZOTileMatrix* getMatrix() const { return m_matrix.get(); }

    // The background tells where the board goes.
    void setBgController(ZOBgLayerController* bg) { m_bg = bg; }

private:
    ZOBgLayerController* m_bg = nullptr;
    tw::RefPtr<ZOTileMatrix> m_matrix;
};
