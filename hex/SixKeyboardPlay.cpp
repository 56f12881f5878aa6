/*
 * Plays the board from key presses by standing in for a finger. onKeyPressed() sorts each key:
 * digits go to pickSlot(), arrows to moveCursor(), which asks step() for the next cell, and
 * confirm drops the piece. The node's own position is the drag point given to the board, so the
 * outline and a held piece move together. anchorX_ carries the column from one vertical move to
 * the next.
 */
#include "hex/SixKeyboardPlay.h"

#include <cmath>
#include <utility>

#include "app/FocusRing.h"
#include "engine/events/InputMode.h"
#include "hex/SixTetrisLayer.h"

SixKeyboardPlay* SixKeyboardPlay::create(SixTetrisLayer* board, std::function<void()> pause)
{
    return tw::createAutoreleased(new SixKeyboardPlay(board, std::move(pause)), true);
}

SixKeyboardPlay::SixKeyboardPlay(SixTetrisLayer* board, std::function<void()> pause)
    : board_(board), pause_(std::move(pause))
{
    setName("keyboardPlay");
    setPosition(board_->getCellCentre(cursor_));
    // Set here so that an Up or Down pressed before any sideways key already has a column to hold
    // to.
    anchorX_ = getPositionX();
}

void SixKeyboardPlay::onPointerTookOver()
{
    // A piece held by keys goes home, as the pointer cannot hold it.
    board_->cancelDrag();
}

bool SixKeyboardPlay::onKeyPressed(const tw::EventKeyboard& event)
{
    // After the end no key acts here, Escape included, so pause_ cannot run from the keyboard
    // under the result layer.
    if (board_->isGameOver()) {
        return false;
    }
    const tw::KeyCode code = event.getKeyCode();
    const int digit = tw::digitOf(code);
    if (digit >= 1 && digit <= SixTetrisLayer::kTraySlots) {
        return pickSlot(digit);
    }
    if (tw::isArrow(code)) {
        moveCursor(code);
        return true;
    }
    if (tw::isConfirm(code)) {
        board_->dropDragged();
        return true;
    }
    if (code == tw::KeyCode::ESCAPE) {
        if (board_->getDraggedShape()) {
            board_->cancelDrag();
        } else {
            // pause_ must hold a callable, as calling an empty std::function throws.
            pause_();
        }
        return true;
    }
    return false;
}

bool SixKeyboardPlay::pickSlot(int tag)
{
    // Matched by tag and not by place in the list, so a piece answers to its slot's number
    // whatever its index. A slot with no piece returns false and leaves a held piece alone.
    for (const auto& piece : board_->getTray()) {
        if (piece->getTag() == tag) {
            board_->pickUp(piece);
            // Brings the piece to the cursor at once, so a confirm pressed before any arrow drops
            // it at the outline.
            board_->dragTo(getPosition());
            return true;
        }
    }
    return false;
}

int SixKeyboardPlay::step(const SixTetrisLayer& board, int cell, tw::KeyCode arrow, float anchorX)
{
    const SixUnitTable& table = board.getUnitTable();
    const auto stayIfEdge = [cell](int next) { return next < 0 ? cell : next; };
    if (arrow == tw::KeyCode::LEFT || arrow == tw::KeyCode::RIGHT) {
        return stayIfEdge(table.neighbour(cell, arrow == tw::KeyCode::LEFT ? HEY_LEFT : HEY_RIGHT));
    }
    const bool up = arrow == tw::KeyCode::UP;
    const int left = table.neighbour(cell, up ? HEY_UP_LEFT : HEY_DOWN_LEFT);
    const int right = table.neighbour(cell, up ? HEY_UP_RIGHT : HEY_DOWN_RIGHT);
    // With one neighbour missing the other is taken. With both missing `right` is passed on, which
    // is negative too, so the cursor stays.
    if (left < 0 || right < 0) {
        return stayIfEdge(left < 0 ? right : left);
    }
    const auto away = [&board, anchorX](int next) { return std::abs(board.getCellCentre(next).x - anchorX); };
    // The strict comparison gives ties to the left. Going up from the anchor column, both
    // neighbours are half a cell away and the left one wins; from there the right one is 0 away
    // and the left one a whole cell, so the cursor swings back.
    return away(right) < away(left) ? right : left;
}

void SixKeyboardPlay::moveCursor(tw::KeyCode arrow)
{
    cursor_ = step(*board_, cursor_, arrow, anchorX_);
    setPosition(board_->getCellCentre(cursor_));
    // Only sideways keys move the anchor. If vertical moves did too, each would end in a tie again
    // and the cursor would drift left.
    if (arrow == tw::KeyCode::LEFT || arrow == tw::KeyCode::RIGHT) {
        anchorX_ = getPositionX();
    }
    board_->dragTo(getPosition());
}

bool SixKeyboardPlay::isShown() const { return tw::InputMode::isKeyboard() && !board_->isGameOver(); }

void SixKeyboardPlay::draw(tw::DrawList& list, const tw::AffineTransform&, const tw::Color4B& displayed)
{
    if (!isShown() || displayed.a == 0) {
        return;
    }
    // Both corners pass through the node's transform, so the box follows the board's place and
    // scale; at scale 1 it is 84 by 96.
    const tw::Vec2 low = convertToWorldSpace({-kHalfWidth, -kHalfHeight});
    const tw::Vec2 high = convertToWorldSpace({kHalfWidth, kHalfHeight});
    FocusRing::drawOutline(list, tw::Rect{low.x, low.y, high.x - low.x, high.y - low.y}, displayed.a);
}
