/*
 * Turns keys into the board calls pick, hover, release and putBack. Only the cursor cell is kept
 * here; whether a piece is held is asked of the board each time, so keys and pointer cannot
 * disagree about it. A handled key returns true, and others return false.
 */
#include "block/loKeyboardPlay.h"

#include <algorithm>
#include <utility>

#include "app/FocusRing.h"
#include "block/loArt.h"
#include "block/loTetrisLayer.h"
#include "engine/events/InputMode.h"

loKeyboardPlay* loKeyboardPlay::create(loTetrisLayer* board, std::function<void()> pause)
{
    return tw::createAutoreleased(new loKeyboardPlay(board, std::move(pause)), true);
}

loKeyboardPlay::loKeyboardPlay(loTetrisLayer* board, std::function<void()> pause)
    : m_board(board), m_pause(std::move(pause))
{
    setName("keyboardPlay");
}

void loKeyboardPlay::onPointerTookOver()
{
    // A piece held by keys goes home, as the pointer cannot hold it.
    m_board->putBack();
}

bool loKeyboardPlay::onKeyPressed(const tw::EventKeyboard& event)
{
    // Once the game is over no key is handled here, Escape included.
    if (m_board->isOver()) {
        return false;
    }
    const tw::KeyCode code = event.getKeyCode();
    const int digit = tw::digitOf(code);
    // Keys count from 1 and slots from 0, so key 3 picks slot 2.
    if (digit >= 1 && digit <= loBoardModel::kSlots) {
        return pickSlot(digit - 1);
    }
    if (tw::isArrow(code)) {
        moveCursor(code);
        return true;
    }
    if (tw::isConfirm(code)) {
        m_board->release();
        return true;
    }
    if (code == tw::KeyCode::ESCAPE) {
        if (m_board->getDraggedTetris()) {
            m_board->putBack();
        } else {
            m_pause();
        }
        return true;
    }
    return false;
}

bool loKeyboardPlay::pickSlot(int slot)
{
    loTetris* piece = m_board->getTrayPiece(slot);
    // Checked before putBack, so the key of an empty slot leaves a piece already held in place.
    if (!piece) {
        return false;
    }
    // The held piece goes home first, so that two are never held at once. The hover then brings
    // the new one to the cursor without waiting for an arrow key.
    m_board->putBack();
    m_board->pick(piece);
    m_board->hover(m_board->getCellCentre(m_cursor.i, m_cursor.j));
    return true;
}

void loKeyboardPlay::moveCursor(tw::KeyCode arrow)
{
    const int di = arrow == tw::KeyCode::LEFT ? -1 : arrow == tw::KeyCode::RIGHT ? 1 : 0;
    const int dj = arrow == tw::KeyCode::DOWN ? -1 : arrow == tw::KeyCode::UP ? 1 : 0;
    // The cursor stops at the edges and does not wrap: right from column 7 stays on 7.
    m_cursor.i = std::clamp(m_cursor.i + di, 0, loBoardGrid::kSize - 1);
    m_cursor.j = std::clamp(m_cursor.j + dj, 0, loBoardGrid::kSize - 1);
    m_board->hover(m_board->getCellCentre(m_cursor.i, m_cursor.j));
}

bool loKeyboardPlay::isShown() const { return tw::InputMode::isKeyboard() && !m_board->isOver(); }

void loKeyboardPlay::draw(tw::DrawList& list, const tw::AffineTransform&, const tw::Color4B& displayed)
{
    if (!isShown() || displayed.a == 0) {
        return;
    }
    const tw::Vec2 centre = m_board->getCellCentre(m_cursor.i, m_cursor.j);
    const tw::Vec2 half = loArt::kCell.toVec2() / 2;
    // Both corners are converted to world space, rather than the centre alone, so the outline's
    // size follows the scale of the nodes above.
    const tw::Vec2 low = convertToWorldSpace(centre - half);
    const tw::Vec2 high = convertToWorldSpace(centre + half);
    FocusRing::drawOutline(list, tw::Rect{low.x, low.y, high.x - low.x, high.y - low.y}, displayed.a);
}
