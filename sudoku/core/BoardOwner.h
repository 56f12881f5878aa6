#pragma once
// What a board tells the screen that plays it. The play screen's controller implements it; tests
// use a small stand-in.

class BoardOwner {
public:
    virtual ~BoardOwner() = default;
    // The player changed a cell (an entry, a note, a deletion, an undo or redo step, a hint); told
    // before the board is judged, so the change is kept before a solve is.
    virtual void boardChanged() = 0;
    // The board is full and matches the answer file.
    virtual void gameSuccess() = 0;
};
