#pragma once
// What the Sudoku screen controllers share: finding the children their layouts must hold, showing
// texts on labels, binding buttons, the play-clock format and the slide target of the dialogs that
// come in from the left.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"

class FocusRing;

class LayoutUtil {
public:
    // Above every child of the layouts: the keyboard's focus rings.
    static constexpr int kFocusRingZ = 1000;

    LayoutUtil() = delete;

    // The first node named `name` under `root` (depth-first), when it is a T. A missing or mistyped
    // child is a broken layout: one log line naming it, and null (every use below skips null).
    template <class T>
    static T* find(tw::Node* root, const char* name)
    {
        T* node = tw::ui::Helper::seekByName<T>(root, name);
        if (node == nullptr) {
            logMissing(root, name);
        }
        return node;
    }

    static void onClick(tw::ui::Button* button, std::function<void()> handler);
    static void setText(tw::ui::TextAtlas* label, const std::string& text);
    static void setNumber(tw::ui::TextAtlas* label, int value) { setText(label, std::to_string(value)); }
    static void setVisible(tw::Node* node, bool visible);
    // Visible and touchable, or hidden and untouchable.
    static void setAvailable(tw::ui::Widget* widget, bool available);
    // The same frame of the sprite-frame cache for the normal, pressed and disabled states.
    static void setButtonFrame(tw::ui::Button* button, const std::string& frame);

    // "%02d/%02d/%02d" of hours, minutes and seconds; the time fonts draw "/" as the separator.
    static std::string formatTime(int hours, int minutes, int seconds);
    // The same of a number of seconds: s / 3600, (s / 60) mod 60, s mod 60.
    static std::string formatSeconds(int seconds);

    // Where the pause and settings panels stand when shown: x 0 on a phone, -125 on a pad, -80 on
    // other screens (GameUtil::isPhone, isPad).
    static float shownPanelX();

    // A focus ring over the buttons named `names` (in Tab order) under `root`, added to `holder` at
    // z `z`; a ring at a higher z hears the keys first while its buttons are on screen.
    static FocusRing* addFocusRing(tw::Node* holder, tw::Node* root, std::initializer_list<const char*> names,
                                   int z = kFocusRingZ);
    static FocusRing* addFocusRing(tw::Node* holder, std::vector<tw::Node*> targets, int z = kFocusRingZ);
    static constexpr float kPanelSlideSeconds = 0.5f;

private:
    static void logMissing(const tw::Node* root, const char* name);
};
