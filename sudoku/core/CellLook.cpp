/*
 * Holds the frames and note positions of each board size as one shared row, from which frameOf
 * builds frame names. CellSprite keeps a pointer to its row, so the rows must outlive the cells,
 * as these statics do.
 */
#include "sudoku/core/CellLook.h"

#include <cstdio>

const CellLook& CellLook::nine()
{
    static const CellLook look{9, "pic/9_%d.png", "pic/fill_9_%d.png", "pic/bg_num9.png", "pic/select_9g.png",
                               0.7f, 3, 12.0f, 21.0f, 15.0f, 21.0f};
    return look;
}

const CellLook& CellLook::six()
{
    static const CellLook look{6, "pic/6_%d.png", "pic/fill_6_%d.png", "pic/bg_num6.png", "pic/select_6g.png",
                               0.85f, 2, 25.0f, 45.0f, 20.0f, 30.0f};
    return look;
}

const CellLook& CellLook::four()
{
    static const CellLook look{4, "pic/4_%d.png", "pic/fill_4_%d.png", "pic/bg_num4.png", "pic/select_4g.png",
                               1.5f, 2, 35.0f, 65.0f, 35.0f, 65.0f};
    return look;
}

// For the nine row, number 5 gives "pic/fill_9_5.png" when entered and "pic/9_5.png" when given.
std::string CellLook::frameOf(int num, bool entered) const
{
    char name[64];
    std::snprintf(name, sizeof name, entered ? enteredFrame : givenFrame, num);
    return name;
}
