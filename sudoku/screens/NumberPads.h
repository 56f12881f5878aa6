#pragma once
// The play screen's three number pads ("Panel_9g", "Panel_6g", "Panel_4g" of "GameLayer.csb"):
// number buttons tagged 1 ... N, undo, redo and delete, the digit images of note mode, and which
// pad shows. What a button does to the board is the play screen's: the pads report the pad size.

#include <functional>

#include "app/GameType.h"
#include "engine/scene/Node.h"

class NumberPads {
public:
    struct Actions {
        std::function<void(int number)> number;
        std::function<void(int padSize, int direction)> history; // 0 undo, 1 redo
        std::function<void(int padSize)> erase;
    };

    // Finds the pads under the play screen's layer and binds their buttons.
    void bind(tw::Node* layer, Actions actions);
    // The normal digit images ("pic/zcN.png") or the note digit images ("pic/N.png").
    void showDigits(bool normal);
    // Only the pad of the kind's board size.
    void showFor(GameType kind);
    // The pad shown last (null before any).
    tw::Node* shownPad() const { return m_shown; }

private:
    struct Pad {
        tw::Node* node;
        int size;
    };
    void bindNumbers(const Pad& pad);
    void bindTools(const Pad& pad);

    Pad m_pads[3] = {{nullptr, 9}, {nullptr, 4}, {nullptr, 6}};
    Actions m_actions;
    tw::Node* m_shown = nullptr;
};
