#pragma once
// The Sudoku game by keys. On the play screen, with nothing over it: the arrows (and W, A, S, D)
// move the selected cell as a touch on that cell would; 1 ... 9 (and the keypad) press the pad's
// number, Delete, Backspace and 0 its delete, Z or Ctrl+Z its undo, Y, Ctrl+Y or Ctrl+Shift+Z its
// redo; N presses the note switch, H the hint, Escape the pause button. Elsewhere Escape presses the
// front screen's close or back button (buy-hint panel, notices, shop, pause, settings, level
// selection), on the result screen its home button. Every key presses the button it stands for, so it does exactly what a tap does; the
// menus' focus rings (drawn above this node) take the arrows, Tab and Return first.

#include "app/KeyboardNode.h"

class GameLayerController;
class HomeLayerController;
class LevelLayerController;
class OverLayerController;
class PauseLayerController;
class ShopLayerController;

class SudokuKeyboard : public KeyboardNode {
public:
    // The screens the keys act on; the scene that owns them outlives this node, its child.
    struct Screens {
        GameLayerController* play;
        HomeLayerController* home;
        LevelLayerController* level;
        OverLayerController* over;
        PauseLayerController* pause;
        ShopLayerController* shop;
    };

    static SudokuKeyboard* create(const Screens& screens);

    std::string getKind() const override { return "SudokuKeyboard"; }

protected:
    bool onKeyPressed(const tw::EventKeyboard& event) override;
    // The selection the keys moved is the board's own, which a touch moves as well: nothing to hide.
    void onPointerTookOver() override {}

private:
    explicit SudokuKeyboard(const Screens& screens);
    // Escape on the screen in front; false when it has no close, back or home button.
    bool onBack();
    // The play screen is in front and nothing holds it.
    bool isPlaying() const;
    bool onPlayingKey(const tw::EventKeyboard& event);
    // Moves the selection by (rows, columns); the first move key selects the middle cell.
    void moveSelection(int rows, int columns);

    Screens m_screens;
};
