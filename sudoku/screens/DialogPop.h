#pragma once
// How the play screen's dialogs (buying hints, the locked-level notice) come and go: they pop in
// from nothing and shrink back to nothing.

#include <functional>

#include "engine/scene/Node.h"

class DialogPop {
public:
    static constexpr float kSeconds = 0.3f;

    DialogPop() = delete;

    // Scale from 0 to 1 with a back-out ease.
    static void in(tw::Node* dialog);
    // Scale to 0 with a back-in ease, then `done` (at once without a dialog).
    static void out(tw::Node* dialog, std::function<void()> done);
};
