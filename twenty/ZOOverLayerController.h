#pragma once
// The result screen: the final and best score on a card that unfolds, and a bar of buttons that
// slides up with "btn_next" (a new game) and "btn_home".

#include <functional>
#include <utility>

#include "app/LayerController.h"
#include "engine/core/Vec2.h"

namespace tw {
class Node;
namespace ui {
class Text;
} // namespace ui
} // namespace tw

class ZOOverLayerController : public LayerController {
public:
    static constexpr float kAdDelaySeconds = 1.4f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kPanelStartY = -100.0f;
    static constexpr float kShrinkSeconds = 0.3f;
    // The keyboard's focus ring over the buttons, Next first.
    static constexpr int kFocusRingZ = 100;

    // Finds the widgets, records where "Panel" rests and binds the buttons.
    void initial() override;
    // Shows the scores, asks for an interstitial 1.4 s later, slides the buttons up, unfolds the
    // card, plays the game-over sound and clears the stored score.
    void enter() override;

    // Where "btn_home" leads (back to the hub), set by the scene that owns every screen; unset,
    // the button does nothing.
    void setHomeWay(std::function<void()> way) { m_homeWay = std::move(way); }

private:
    void onNext();
    void considerRating();

    std::function<void()> m_homeWay;
    tw::Node* m_card = nullptr;
    tw::Node* m_panel = nullptr;
    tw::ui::Text* m_score = nullptr;
    tw::ui::Text* m_bestScore = nullptr;
    tw::Vec2 m_panelRest;
};
