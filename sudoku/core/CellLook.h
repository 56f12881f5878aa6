#pragma once
// What tells the cell sprites of the three board sizes apart: their frames and where their note
// digits sit. One row per board size; the code that uses it is shared.

#include <string>

struct CellLook {
    int size = 0;                   // N
    const char* givenFrame = "";    // printf pattern of a given number's frame
    const char* enteredFrame = "";  // printf pattern of an entered number's frame
    const char* notesFrame = "";    // the frame of a notes cell
    const char* markerFrame = "";   // the same-number marker
    float noteScale = 1.0f;
    int noteColumns = 1;
    // Note k = digit - 1 sits at (noteX + noteStepX * (k mod columns),
    // H - noteTop - noteStepY * (k div columns)) in the cell's content size.
    float noteX = 0.0f;
    float noteStepX = 0.0f;
    float noteTop = 0.0f;
    float noteStepY = 0.0f;

    static const CellLook& nine();
    static const CellLook& six();
    static const CellLook& four();

    // The frame of number num: entered or given.
    std::string frameOf(int num, bool entered) const;
};
