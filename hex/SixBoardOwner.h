#pragma once
// What the Hex board layer reports to the scene that owns it.

class SixBoardOwner {
public:
    virtual ~SixBoardOwner() = default;
    // The board's model gained delta points and stored them: show the score.
    virtual void onScoreChange(int delta) = 0;
    // No piece of the tray fits: show the result layer.
    virtual void gotoOver() = 0;
};
