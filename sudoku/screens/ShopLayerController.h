#pragma once
// The shop (layout "ShopLayer.csb"): a panel above the home or play screen whose one offer is a
// rewarded video; its reward arrives through the scene's video event (a free hint).

#include "app/LayerController.h"
#include "engine/ui/Button.h"

class HomeLayerController;

class ShopLayerController : public LayerController {
public:
    void setHomeController(HomeLayerController* controller) { m_home = controller; }

    void initial() override;
    // Offers the video when one is ready now (read only here, not while the shop stays open).
    void enter() override;

private:
    HomeLayerController* m_home = nullptr;
    tw::ui::Button* m_video = nullptr;
    tw::ui::Button* m_noVideo = nullptr;
};
