#pragma once
// The top bar (layout "TopLayer.csb"): loaded and hidden with the other screens; it has no
// behaviour of its own and is never shown.

#include "app/LayerController.h"

class GameLayerController;

class TopLayerController : public LayerController {
public:
    void initial() override {}
    void setGameController(GameLayerController* controller) { m_game = controller; }
    GameLayerController* getGameController() const { return m_game; }

private:
    GameLayerController* m_game = nullptr;
};
