#pragma once
// The pause screen: continue or go home. Its panel pops in and shrinks away.

#include <functional>
#include <utility>

#include "app/LayerController.h"

namespace tw {
class Node;
}

class ZOTopLayerController;

class ZOPauseLayerController : public LayerController {
public:
    static constexpr float kPopSeconds = 0.3f;
    // The keyboard's focus ring over the buttons, Continue first.
    static constexpr int kFocusRingZ = 100;

    // Binds "btn_home", "btn_continue" and "btn_fb"; "btn_fb" is then hidden.
    void initial() override;
    // Shows the screen; the panel grows from nothing with an overshoot.
    void enter() override;

    // The top bar gets its pause button back when the game continues.
    void setTopController(ZOTopLayerController* top) { m_top = top; }

    // Where "btn_home" leads (back to the hub), set by the scene that owns every screen; unset,
    // the button does nothing.
    void setHomeWay(std::function<void()> way) { m_homeWay = std::move(way); }

private:
    void onContinue();

    ZOTopLayerController* m_top = nullptr;
    std::function<void()> m_homeWay;
    tw::Node* m_panel = nullptr;
};
