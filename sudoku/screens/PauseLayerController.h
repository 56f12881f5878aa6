#pragma once
// The pause screen (layout "PauseLayer.csb"): restart, back to the hub, close, and the sound switch.
// Its panel "bg_pause" slides in from the left.

#include <utility>

#include "app/LayerController.h"
#include "engine/ui/Button.h"
#include "sudoku/screens/ScreenWays.h"

class PauseLayerController : public LayerController {
public:
    // The home and restart buttons take their ways (hub, playAgain).
    void setWays(ScreenWays ways) { m_ways = std::move(ways); }

    void initial() override;
    void enter() override;

private:
    void onRestart();
    void setSound(bool on);
    void showSoundButtons(bool on);

    ScreenWays m_ways;
    tw::Node* m_panel = nullptr;
    tw::ui::Button* m_musicOn = nullptr;
    tw::ui::Button* m_musicOff = nullptr;
};
