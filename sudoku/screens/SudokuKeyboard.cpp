/*
 * Translates key presses into presses of the on-screen buttons and touches on the board. Each key
 * first passes isPlaying(): if the play screen is free, onPlayingKey() handles it, otherwise only
 * Escape counts and onBack() picks the screen in front. The node keeps no game state; it asks the
 * screens, the board and GameManager on each key, and expects every screen pointer to be set.
 */
#include "sudoku/screens/SudokuKeyboard.h"

#include <algorithm>
#include <string>

#include "app/FocusRing.h"
#include "sudoku/core/SudokuBoard.h"
#include "sudoku/screens/GameLayerController.h"
#include "sudoku/screens/GameManager.h"
#include "sudoku/screens/HomeLayerController.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/LevelLayerController.h"
#include "sudoku/screens/OverLayerController.h"
#include "sudoku/screens/PauseLayerController.h"
#include "sudoku/screens/ShopLayerController.h"

namespace {

// Presses the button named `name` under `root`, as a tap on it would.
void press(tw::Node* root, const char* name) { FocusRing::pressAsTouch(LayoutUtil::find<tw::ui::Button>(root, name)); }

bool isKey(const tw::EventKeyboard& event, tw::KeyCode code) { return event.getKeyCode() == code; }

} // namespace

SudokuKeyboard* SudokuKeyboard::create(const Screens& screens)
{
    return tw::createAutoreleased(new SudokuKeyboard(screens), true);
}

SudokuKeyboard::SudokuKeyboard(const Screens& screens) : m_screens(screens) { setName("sudokuKeys"); }

bool SudokuKeyboard::onKeyPressed(const tw::EventKeyboard& event)
{
    if (isPlaying()) {
        return onPlayingKey(event);
    }
    return isKey(event, tw::KeyCode::ESCAPE) && onBack();
}

// The board check comes last but matters to the callers' next step: onPlayingKey() and
// moveSelection() use the board without testing it again.
bool SudokuKeyboard::isPlaying() const
{
    const GameLayerController* play = m_screens.play;
    const bool covered = m_screens.shop->isShow() || m_screens.pause->isShow() || m_screens.over->isShow();
    return play->isShow() && !covered && !play->isBuyTipOpen() && !play->isLockNoticeShown() &&
           !GameManager::getInstance()->isOver() && play->getBoard() != nullptr;
}

// The order of the tests decides which screen counts as the front one, so overlays come before
// what they cover: the shop before the play screen, the lock notice before the level selection.
// Several layouts have a "btn_close", so each search starts from its own layer or panel.
bool SudokuKeyboard::onBack()
{
    GameLayerController* play = m_screens.play;
    if (m_screens.shop->isShow()) {
        press(m_screens.shop->getLayer(), "btn_close");
    } else if (m_screens.over->isShow()) {
        press(m_screens.over->getLayer(), "btn_backhome");
    } else if (play->isShow() && play->isBuyTipOpen()) {
        press(LayoutUtil::find<tw::Node>(play->getLayer(), "bg_buytip"), "btn_close");
    } else if (play->isShow() && play->isLockNoticeShown()) {
        press(play->getLayer(), "btn_konw");
    } else if (m_screens.pause->isShow()) {
        press(m_screens.pause->getLayer(), "btn_close");
    } else if (m_screens.level->isShow() && m_screens.level->isLockShown()) {
        press(m_screens.level->getLayer(), "btn_know");
    } else if (m_screens.level->isShow()) {
        press(m_screens.level->getLayer(), "btn_back");
    } else if (m_screens.home->isShow() && m_screens.home->isSettingsShown()) {
        press(LayoutUtil::find<tw::Node>(m_screens.home->getLayer(), "bg_set"), "btn_close");
    } else {
        return false;
    }
    // Tells that a front screen was found, whatever the press itself did.
    return true;
}

// Returns false for a key without a meaning here. The tests run in order and the first match wins.
bool SudokuKeyboard::onPlayingKey(const tw::EventKeyboard& event)
{
    GameLayerController* play = m_screens.play;
    tw::Node* pad = play->getShownPad();
    const tw::KeyCode key = event.getKeyCode();
    const int digit = tw::digitOf(key);
    // Must be tested before plain Z below, or Shift+Z would undo instead of redo.
    const bool redo = isKey(event, tw::KeyCode::KEY_Y) || (isKey(event, tw::KeyCode::KEY_Z) && event.hasShift());
    if (key == tw::KeyCode::ESCAPE) {
        press(play->getLayer(), "btn_pause");
    } else if (key == tw::KeyCode::UP || key == tw::KeyCode::KEY_W) {
        // Up adds one to the row, so rows count upward from the bottom.
        moveSelection(1, 0);
    } else if (key == tw::KeyCode::DOWN || key == tw::KeyCode::KEY_S) {
        moveSelection(-1, 0);
    } else if (key == tw::KeyCode::LEFT || key == tw::KeyCode::KEY_A) {
        moveSelection(0, -1);
    } else if (key == tw::KeyCode::RIGHT || key == tw::KeyCode::KEY_D) {
        // Digits above the board size match nothing: on a 6 x 6 board, 7 falls through to the end
        // and returns false.
        moveSelection(0, 1);
    } else if (digit >= 1 && digit <= play->getBoard()->getSize()) {
        press(pad, ("btn_" + std::to_string(digit)).c_str());
    } else if (digit == 0 || key == tw::KeyCode::DELETE || key == tw::KeyCode::BACKSPACE) {
        press(pad, "btn_del");
    } else if (redo) {
        press(pad, "btn_forward");
    } else if (key == tw::KeyCode::KEY_Z) {
        press(pad, "btn_back");
    } else if (key == tw::KeyCode::KEY_N) {
        press(play->getLayer(), "btn_record");
    } else if (key == tw::KeyCode::KEY_H) {
        press(play->getLayer(), "btn_tip");
    } else {
        return false;
    }
    return true;
}

// Works out the target cell and hands its position to onTouch(), so the play screen handles it
// like a finger on that cell.
void SudokuKeyboard::moveSelection(int rows, int columns)
{
    SudokuBoard* board = m_screens.play->getBoard();
    const int last = board->getSize() - 1;
    int row = board->getSelRow();
    int col = board->getSelCol();
    // A visible row mark stands for an existing selection. The move stops at the edges instead of
    // wrapping: on a 9 x 9 board, up from row 8 gives 9, clamped back to 8.
    if (board->getRowMark()->isVisible()) {
        row = std::clamp(row + rows, 0, last);
        col = std::clamp(col + columns, 0, last);
    } else {
        // The direction of this first key is ignored. Size 9 gives row and column 4, the exact
        // centre; size 4 gives 2 and size 6 gives 3, just past the middle line.
        row = col = board->getSize() / 2;
    }
    // The board's own cell position is turned into world coordinates, the form in which it is
    // passed to onTouch().
    tw::Vec2 at = board->convertToWorldSpace(board->getPosByIndex(row, col));
    m_screens.play->onTouch(at);
}
