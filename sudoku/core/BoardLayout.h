#pragma once
// What tells the boards of the three sizes apart, as data: the board code is shared.

class CellSprite;

struct BoardLayout {
    int size = 0; // N
    // The centre of cell index k (row or column) is cellOrigin + cellPitch * k.
    float cellOrigin = 0.0f;
    float cellPitch = 0.0f;
    // A touch at (x, y) maps to row (y + 3) / touchPitch and column (x - 3) / touchPitch, truncated;
    // only touches inside 0 ... touchSquare on both axes count.
    float touchPitch = 0.0f;
    float touchSquare = 0.0f;
    const char* rowBarFrame = "";
    const char* colBarFrame = "";
    float rowBarX = 0.0f; // the row bar's fixed x
    float colBarY = 0.0f; // the column bar's fixed y
    bool storesTouchBlank = false; // keeps "user_data_blank" in step with the selected cell
    bool logsNoTip = false;        // logs "no tip" when a hint meets an occupied cell
    // Creates a cell sprite of the size's class (nullptr when its frame is missing).
    CellSprite* (*createCell)(int num, bool entered) = nullptr;

    static const BoardLayout& nine();
    static const BoardLayout& six();
    static const BoardLayout& four();
};
