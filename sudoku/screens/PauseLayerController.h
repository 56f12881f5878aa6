#pragma once
// The pause screen (layout "PauseLayer.csb"): restart, back to the hub, close, and the sound switch.
// Its panel "bg_pause" slides in from the left.

#include "app/LayerController.h"
#include "engine/ui/Button.h"

class GameLayerController;
class HomeLayerController;

class PauseLayerController : public LayerController {
public:
    void setHomeController(HomeLayerController* controller) { m_home = controller; }
    void setGameController(GameLayerController* controller) { m_game = controller; }

    void initial() override;
    void enter() override;

private:
    void onRestart();
    void setSound(bool on);
    void showSoundButtons(bool on);

    HomeLayerController* m_home = nullptr;
    GameLayerController* m_game = nullptr;
    tw::Node* m_panel = nullptr;
    tw::ui::Button* m_musicOn = nullptr;
    tw::ui::Button* m_musicOff = nullptr;
};
