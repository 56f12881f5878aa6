#pragma once
// The Hex board by keys: 1, 2, 3 pick the tray piece of that slot, the arrows move a cursor from
// cell to cell and the held piece with it (its first cell on the cursor, the landing preview lit),
// Return or Space lets it go as a lifted finger does (it lands, or goes home where it does not fit),
// Escape puts it back, and Escape with nothing held does what the pause button does.
//
// Left and Right move along the row. Up and Down move to the row above or below, to whichever of
// the two neighbours there lies nearer the column the cursor was in after its last Left or Right
// (the left one when both are as near), so holding Up goes straight up the board in a zig-zag and
// Up then Down comes back to the same cell. At the board's edge the cursor stays.
//
// The node sits on the cursor cell and draws an outline around it, only in keyboard mode and while
// the game goes on.

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "app/KeyboardNode.h"

class SixTetrisLayer;

class SixKeyboardPlay : public KeyboardNode {
public:
    // The middle of the board.
    static constexpr int kStartCell = 30;
    // Half the outline's box, a little larger than a cell.
    static constexpr float kHalfWidth = 42.0f;
    static constexpr float kHalfHeight = 48.0f;

    // Added to the board it plays; `pause` is what Escape with nothing held does.
    static SixKeyboardPlay* create(SixTetrisLayer* board, std::function<void()> pause);
    std::string getKind() const override { return "SixKeyboardPlay"; }

    // The cell an arrow key moves the cursor to from `cell`, keeping vertical moves near the column
    // at x = anchorX; `cell` itself where the board ends.
    static int step(const SixTetrisLayer& board, int cell, tw::KeyCode arrow, float anchorX);

    int getCursor() const { return cursor_; }
    // True while the cursor is drawn.
    bool isShown() const;

    void draw(tw::DrawList& list, const tw::AffineTransform& nodeToWorld, const tw::Color4B& displayed) override;

private:
    SixKeyboardPlay(SixTetrisLayer* board, std::function<void()> pause);
    bool onKeyPressed(const tw::EventKeyboard& event) override;
    void onPointerTookOver() override;
    bool pickSlot(int tag);
    void moveCursor(tw::KeyCode arrow);

    SixTetrisLayer* board_;
    std::function<void()> pause_;
    int cursor_ = kStartCell;
    float anchorX_ = 0.0f;
};
