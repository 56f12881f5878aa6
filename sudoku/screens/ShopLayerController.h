#pragma once
// The shop (layout "ShopLayer.csb"): a panel above the home or play screen whose one offer is a
// rewarded video; its reward arrives through the scene's video event (a free hint).

#include <functional>
#include <utility>

#include "app/LayerController.h"
#include "engine/ui/Button.h"

class ShopLayerController : public LayerController {
public:
    // Run after the close button hides the shop (the scene refreshes the home screen's gold).
    void setOnClose(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    void initial() override;
    // Offers the video when one is ready now (read only here, not while the shop stays open).
    void enter() override;

private:
    std::function<void()> m_onClose;
    tw::ui::Button* m_video = nullptr;
    tw::ui::Button* m_noVideo = nullptr;
};
