// Sudoku level files: any text reads as a list of cell records whose four fields are single
// digits, and boards of every size built with it as their puzzle and answer take a hint, judge
// and solve themselves without reading outside their cells.

#include "fuzz/FuzzSupport.h"
#include "fuzz/SudokuBoards.h"
#include "sudoku/core/LevelData.h"

namespace {

bool isDigitValue(int field)
{
    return field >= 0 && field <= 9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::SudokuBoards boards("");
    const std::string_view text = fuzz::text(data, size);
    for (const auto& record : LevelData::parseLevelText(text)) {
        fuzz::require(isDigitValue(record->col) && isDigitValue(record->row) && isDigitValue(record->spare) &&
                          isDigitValue(record->num),
                      "every field of a record is one digit");
    }
    boards.writeLevel(text);
    boards.play(true, false);
    return 0;
}
