#pragma once
// The Block board by keys: 1, 2, 3 pick the tray piece of that slot, the arrows move a cursor over
// the board and the held piece with it (its reference point on the cursor cell, the landing preview
// lit), Return or Space lets it go as a lifted finger does (it lands, or goes home where it does not
// fit), Escape puts it back, and Escape with nothing held does what the pause button does. Each key
// runs the board calls the touch it stands for runs. The cursor, an outline around its cell, is
// drawn only in keyboard mode and while the game goes on.

#include <functional>

#include "block/loBoardGrid.h"
#include "engine/core/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "app/KeyboardNode.h"

class loTetrisLayer;

class loKeyboardPlay : public KeyboardNode {
public:
    // Where the cursor starts, near the middle of the board.
    static constexpr loCell kStart{3, 3};

    // Added to the board it plays; `pause` is what Escape with nothing held does.
    static loKeyboardPlay* create(loTetrisLayer* board, std::function<void()> pause);
    std::string getKind() const override { return "KeyboardPlay"; }

    const loCell& getCursor() const { return m_cursor; }
    // True while the cursor is drawn.
    bool isShown() const;

    void draw(tw::DrawList& list, const tw::AffineTransform& nodeToWorld, const tw::Color4B& displayed) override;

private:
    loKeyboardPlay(loTetrisLayer* board, std::function<void()> pause);
    bool onKeyPressed(const tw::EventKeyboard& event) override;
    void onPointerTookOver() override;
    bool pickSlot(int slot);
    void moveCursor(tw::KeyCode arrow);

    loTetrisLayer* m_board;
    std::function<void()> m_pause;
    loCell m_cursor = kStart;
};
