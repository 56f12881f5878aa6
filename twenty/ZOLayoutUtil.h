#pragma once
// What the Twenty screen controllers share: finding the children their layouts must hold, showing
// numbers on labels and binding buttons.

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

class ZOLayoutUtil {
public:
    ZOLayoutUtil() = delete;

    // The first node named `name` under `root` (depth-first), when it is a T. A missing or
    // mistyped child is a broken layout: one log line naming it, and null.
    template <class T>
    static T* find(tw::Node* root, const char* name)
    {
        T* node = tw::ui::Helper::seekByName<T>(root, name);
        if (node == nullptr) {
            tw::log("ZOLayout: \"%s\" is missing from %s", name, root ? "its layout" : "an unloaded layout");
        }
        return node;
    }

    // The number with "%d"; a null label is skipped.
    static void showNumber(tw::ui::Text* label, int value)
    {
        if (label) {
            label->setString(std::to_string(value));
        }
    }

    // Calls `onClick` when the button is clicked; a null button is skipped.
    static void onClick(tw::ui::Button* button, std::function<void()> onClick)
    {
        if (button) {
            button->addClickEventListener([handler = std::move(onClick)](tw::Ref*) { handler(); });
        }
    }

    static void setVisible(tw::Node* node, bool visible)
    {
        if (node) {
            node->setVisible(visible);
        }
    }
};
