#pragma once
// The play screen's start banner ("go" of "GameLayer.csb"): it grows in over a second, then hides
// and the level begins.

#include <functional>

#include "engine/scene/Node.h"

class StartBanner {
public:
    static constexpr float kSeconds = 1.0f;
    static constexpr float kScale = 2.0f;
    static constexpr int kZOrder = 30;

    // Finds the banner under the play screen's layer and hides it.
    void find(tw::Node* layer);
    // Plays the banner from its start, then `begin`; without a banner `begin` at once.
    void play(std::function<void()> begin);

private:
    tw::Node* m_banner = nullptr;
};
