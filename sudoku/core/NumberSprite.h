#pragma once
// The cell sprite of 9 x 9 boards (frames and note places: CellLook::nine()).

#include <string>

#include "sudoku/core/CellSprite.h"

class NumberSprite : public CellSprite {
public:
    // num 10 shows the notes-cell frame whatever `entered` says; nullptr when the frame is missing.
    static NumberSprite* create(int num, bool entered) { return make<NumberSprite>(num, entered); }
    static std::string getImage(int num, bool entered) { return CellLook::nine().frameOf(num, entered); }

private:
    friend class CellSprite;
    NumberSprite() : CellSprite(CellLook::nine()) {}
};
