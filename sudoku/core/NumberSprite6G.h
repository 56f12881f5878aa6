#pragma once
// The cell sprite of 6 x 6 boards (frames and note places: CellLook::six()).

#include <string>

#include "sudoku/core/CellSprite.h"

class NumberSprite6G : public CellSprite {
public:
    // num 10 shows the notes-cell frame whatever `entered` says; nullptr when the frame is missing.
    static NumberSprite6G* create(int num, bool entered) { return make<NumberSprite6G>(num, entered); }
    static std::string getImage(int num, bool entered) { return CellLook::six().frameOf(num, entered); }

private:
    friend class CellSprite;
    NumberSprite6G() : CellSprite(CellLook::six()) {}
};
