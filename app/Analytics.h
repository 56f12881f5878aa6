#pragma once
// Analytics hooks the screens call; the product sends nothing anywhere.

class Analytics {
public:
    static void setAccount() {}
    // gameType is the Sudoku board kind (a GameType value), then difficulty and level.
    static void onBegin(int /*gameType*/, int /*difficulty*/, int /*level*/) {}
    static void onComplete(int /*level*/) {}
    static void onFailed(int /*level*/) {}
};
