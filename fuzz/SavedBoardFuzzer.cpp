// Saved Sudoku boards: any file in place of a level's saved board is restored, on every size,
// without reading outside the board, and what the board then saves reads back to the same board
// (saving it again writes the same file).

#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/SudokuBoards.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::SudokuBoards boards(std::string(TW_SOURCE_DIR) + "/assets/res/");
    boards.writeSavedBoard(fuzz::text(data, size));
    boards.play(false, true);
    const std::string first[] = {boards.savedBoard(4), boards.savedBoard(6), boards.savedBoard(9)};
    boards.play(false, true);
    const std::string second[] = {boards.savedBoard(4), boards.savedBoard(6), boards.savedBoard(9)};
    for (int i = 0; i < 3; ++i) {
        fuzz::require(first[i] == second[i], "a saved board restores to the board that saved it");
    }
    return 0;
}
