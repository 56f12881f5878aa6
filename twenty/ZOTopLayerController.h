#pragma once
// The top bar: score, best score and the pause button.

#include "app/LayerController.h"

namespace tw {
class Node;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace tw

class ZOTopLayerController : public LayerController {
public:
    // Hangs "Panel" from the top of the window at the window's width and binds the pause button.
    void initial() override;
    // Shows the screen with the current scores and the pause button.
    void enter() override;
    // The score; the best score follows it (and is stored) as soon as the score passes it.
    void upDateScore();
    void setPauseBtnVisit();

private:
    void onPause();

    tw::Node* m_panel = nullptr;
    tw::ui::Button* m_pauseButton = nullptr;
    tw::ui::Text* m_score = nullptr;
    tw::ui::Text* m_topScore = nullptr;
};
