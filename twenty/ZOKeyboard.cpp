/*
 * Lets the keyboard play the game: arrows move a cell cursor, confirm touches the cell under it,
 * and Escape presses the button that suits the game's state. The paused and over states are
 * handled first, and other keys reach the board only during play. The cursor's revealed flag is
 * set by the first arrow or confirm and cleared when the pointer takes over.
 */
#include "twenty/ZOKeyboard.h"

#include <algorithm>
#include <utility>

#include "app/FocusRing.h"
#include "engine/events/InputMode.h"
#include "twenty/ZOGameLayerController.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOLayoutUtil.h"
#include "twenty/ZOOverLayerController.h"
#include "twenty/ZOPauseLayerController.h"
#include "twenty/ZOTopLayerController.h"

namespace {

// Presses the button named `name` on a screen, as a tap on it would.
void press(const LayerController* screen, const char* name)
{
    if (screen != nullptr) {
        FocusRing::pressAsTouch(ZOLayoutUtil::find<tw::ui::Button>(screen->getLayer(), name));
    }
}

} // namespace

ZOKeyboard* ZOKeyboard::create(const Screens& screens)
{
    return tw::createAutoreleased(new ZOKeyboard(screens), true);
}

ZOKeyboard::ZOKeyboard(const Screens& screens) : m_screens(screens), m_revealed(tw::InputMode::isKeyboard())
{
    setName("keyCursor");
}

void ZOKeyboard::onPointerTookOver()
{
    m_revealed = false;
}

bool ZOKeyboard::isPlaying() const
{
    const ZOGameManager* game = ZOGameManager::getInstance();
    // The board test comes last and lets onPlayingKey and cursorCentre use getMatrix() without
    // testing it again.
    return game->isStarted() && !game->isPaused() && !game->isOver() && m_screens.play->getMatrix();
}

bool ZOKeyboard::isShown() const { return tw::InputMode::isKeyboard() && m_revealed && isPlaying(); }

bool ZOKeyboard::onKeyPressed(const tw::EventKeyboard& event)
{
    const tw::KeyCode key = event.getKeyCode();
    const ZOGameManager* game = ZOGameManager::getInstance();
    if (key == tw::KeyCode::ESCAPE && game->isPaused()) {
        press(m_screens.pause, "btn_continue");
        return true;
    }
    if (key == tw::KeyCode::ESCAPE && game->isOver()) {
        press(m_screens.over, "btn_home");
        return true;
    }
    return isPlaying() && onPlayingKey(key);
}

bool ZOKeyboard::onPlayingKey(tw::KeyCode key)
{
    if (key == tw::KeyCode::ESCAPE) {
        press(m_screens.top, "btn_pause");
        return true;
    }
    if (!tw::isArrow(key) && !tw::isConfirm(key)) {
        return false;
    }
    // The first arrow after the cursor was hidden only reveals it where it was; the next one moves
    // it. Confirm acts at once, even on a hidden cursor.
    const bool wasRevealed = std::exchange(m_revealed, true);
    if (tw::isConfirm(key)) {
        m_screens.play->getMatrix()->onTouch(cursorCentre());
    } else if (wasRevealed) {
        // Each comparison counts as 0 or 1, so DOWN adds a row and UP takes one away. UP at row 0
        // gives -1, clamped back to 0: the cursor stops at the edges and does not wrap.
        m_row = std::clamp(m_row + (key == tw::KeyCode::DOWN) - (key == tw::KeyCode::UP), 0, ZOTileMatrix::kSize - 1);
        m_column = std::clamp(m_column + (key == tw::KeyCode::RIGHT) - (key == tw::KeyCode::LEFT), 0,
                              ZOTileMatrix::kSize - 1);
    }
    return true;
}

tw::Vec2 ZOKeyboard::cursorCentre() const
{
    return m_screens.play->getMatrix()->convertToWorldSpace(
        ZOTileMatrix::getPositionByIndec(m_row, m_column));
}

void ZOKeyboard::draw(tw::DrawList& list, const tw::AffineTransform& /*nodeToWorld*/, const tw::Color4B& displayed)
{
    if (!isShown() || displayed.a == 0) {
        return;
    }
    // The outline's outer edge on the cell's edge.
    const float inset = FocusRing::kPadding;
    // Already in world space, which is why the node's own transform goes unused.
    const tw::Vec2 centre = cursorCentre();
    const float halfWidth = ZOTileMatrix::kCellWidth * 0.5f - inset;
    const float halfHeight = ZOTileMatrix::kCellHeight * 0.5f - inset;
    FocusRing::drawOutline(list, tw::Rect{centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2.0f, halfHeight * 2.0f},
                           displayed.a);
}
