#pragma once
// The cell sprite of 4 x 4 boards (frames and note places: CellLook::four()).

#include <string>

#include "sudoku/core/CellSprite.h"

class NumberSprite4G : public CellSprite {
public:
    // num 10 shows the notes-cell frame whatever `entered` says; nullptr when the frame is missing.
    static NumberSprite4G* create(int num, bool entered) { return make<NumberSprite4G>(num, entered); }
    static std::string getImage(int num, bool entered) { return CellLook::four().frameOf(num, entered); }

private:
    friend class CellSprite;
    NumberSprite4G() : CellSprite(CellLook::four()) {}
};
