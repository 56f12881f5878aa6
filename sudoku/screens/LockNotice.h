#pragma once
// The play screen's notice that a level is locked ("tip_lock_panel" of "GameLayer.csb" with its
// dialog "tip_lock"): it pops in over the screen, and its button pops it out and leaves.

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"

class LockNotice {
public:
    static constexpr int kZOrder = 50;

    // Finds the notice under the play screen's layer, hides it and gives its button a focus ring.
    void find(tw::Node* layer);
    // Pops the notice in; its button pops it out, hides it, then `leave`.
    void show(std::function<void()> leave);
    bool isShown() const { return m_panel && m_panel->isVisible(); }

private:
    tw::ui::Layout* m_panel = nullptr;
    tw::Node* m_dialog = nullptr;
};
