#pragma once
// What a board tells the screen that plays it. The play screen's controller implements it; tests
// use a small stand-in.

class BoardOwner {
public:
    virtual ~BoardOwner() = default;
    // The board is full and matches the answer file.
    virtual void gameSuccess() = 0;
};
