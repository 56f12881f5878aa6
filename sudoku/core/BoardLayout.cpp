/*
 * Holds the geometry, bar frames and cell factory of each board size as one shared constant row. A
 * row is built on the first call and lives until the program ends, so references to it stay valid.
 */
#include "sudoku/core/BoardLayout.h"

#include "sudoku/core/NumberSprite.h"
#include "sudoku/core/NumberSprite4G.h"
#include "sudoku/core/NumberSprite6G.h"

const BoardLayout& BoardLayout::nine()
{
    // A touch at x = 300 gives (300 - 3) / 77 = 3.86, so column 3, whose centre is 42 + 79 * 3 =
    // 279. The lambda captures nothing, which lets it convert to the plain function pointer.
    static const BoardLayout layout{9, 42.0f, 79.0f, 77.0f, 700.0f, "pic/select_row9.png", "pic/select_col9.png",
                                    358.0f, 360.0f, true, false,
                                    [](int num, bool entered) -> CellSprite* { return NumberSprite::create(num, entered); }};
    return layout;
}

const BoardLayout& BoardLayout::six()
{
    static const BoardLayout layout{6, 50.0f, 120.0f, 117.0f, 703.0f, "pic/select_row6.png", "pic/select_col6.png",
                                    349.5f, 351.5f, false, true,
                                    [](int num, bool entered) -> CellSprite* { return NumberSprite6G::create(num, entered); }};
    return layout;
}

const BoardLayout& BoardLayout::four()
{
    static const BoardLayout layout{4, 82.0f, 179.0f, 175.0f, 702.0f, "pic/select_row4.png", "pic/select_col4.png",
                                    349.0f, 351.0f, false, true,
                                    [](int num, bool entered) -> CellSprite* { return NumberSprite4G::create(num, entered); }};
    return layout;
}
