#pragma once
// What the Block board layer reports to the scene that owns it.

class loBoardOwner {
public:
    virtual ~loBoardOwner() = default;
    // The board's model credited delta points and stored them: show the score (0 only refreshes).
    virtual void onScoreChange(int delta) = 0;
    // No piece of the tray fits: show the result layer.
    virtual void gotoOver() = 0;
};
