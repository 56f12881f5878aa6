#pragma once
// The Sudoku boards of the three sizes, built from the files of a scratch folder: what the level
// file and saved board targets feed their inputs to.

#include <string>
#include <string_view>

#include "app/GameType.h"

namespace fuzz {

class SudokuBoards {
public:
    /// Quiet log, a scratch folder as the writable folder, the shipped Sudoku atlas for the cell
    /// images, the Sudoku search paths and `levels` as the resource root that holds the level files
    /// ("" for the scratch folder itself).
    explicit SudokuBoards(const std::string& levels);
    ~SudokuBoards();
    SudokuBoards(const SudokuBoards&) = delete;
    SudokuBoards& operator=(const SudokuBoards&) = delete;

    /// Writes `text` as the puzzle and the answer file of level 1, difficulty 1 of every size.
    void writeLevel(std::string_view text) const;
    /// Writes `text` as the saved board of level 1, difficulty 1 of every size.
    void writeSavedBoard(std::string_view text) const;
    /// The saved board file of level 1, difficulty 1 of the size (4, 6 or 9), as it is now.
    std::string savedBoard(int size) const;

    /// Builds each board (restoring its saved board unless `fresh`), takes a hint, judges it, and
    /// with `save` writes its saved board; the automatic pool is drained afterwards.
    void play(bool fresh, bool save) const;

private:
    std::string savedBoardPath(GameType kind) const;

    std::string scratch_;
};

}  // namespace fuzz
