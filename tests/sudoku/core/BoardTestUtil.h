#pragma once
// Board helpers for the Sudoku tests: touching cells, reading the answer of a level, describing
// cells and history steps as short texts that a table can hold.

#include <string>
#include <vector>

#include "sudoku/core/LevelData.h"
#include "sudoku/core/SudokuBoard.h"

namespace sudoku_test {

using Cells = std::vector<std::pair<int, int>>;

// The first level of the kind (difficulty 1) whose puzzle leaves the `empty` cells empty and has
// givens in the `given` cells; 0 when no level has them. The tests pick their level this way so
// that they do not depend on the contents of one puzzle.
inline int levelWith(GameType kind, const Cells& empty, const Cells& given = {})
{
    const auto holds = [](const ObjNumList& puzzle, std::pair<int, int> cell) {
        for (const auto& record : puzzle) {
            if (record->row == cell.first && record->col == cell.second) {
                return record->num != 0;
            }
        }
        return false;
    };
    for (int level = 1; level <= kLastLevelNineByNine; ++level) {
        const ObjNumList puzzle = LevelData::getInstance()->parseJsonFile(kind, 1, level);
        bool fits = !puzzle.empty();
        for (const auto& cell : empty) {
            fits = fits && !holds(puzzle, cell);
        }
        for (const auto& cell : given) {
            fits = fits && holds(puzzle, cell);
        }
        if (fits) {
            return level;
        }
    }
    return 0;
}

// A touch at the world position of the cell's centre (which maps back to that cell).
inline void touchCell(SudokuBoard& board, int row, int col)
{
    board.onTouch(board.convertToWorldSpace(board.getPosByIndex(row, col)));
}

inline void enter(SudokuBoard& board, int row, int col, int num)
{
    touchCell(board, row, col);
    board.fillInNumber(num, false);
}

inline void note(SudokuBoard& board, int row, int col, int digit)
{
    touchCell(board, row, col);
    board.fillInNumber(digit, true);
}

// The solution of every cell, index row * N + col (first record of a cell wins).
inline std::vector<int> solution(const SudokuBoard& board)
{
    const int size = board.getSize();
    std::vector<int> values(static_cast<std::size_t>(size * size), 0);
    std::vector<bool> seen(values.size(), false);
    for (const auto& record : LevelData::getInstance()->parseAnswerJsonFile(board.getGameType(), board.getDifficulty(),
                                                                            board.getLevel())) {
        const auto index = static_cast<std::size_t>(record->row * size + record->col);
        if (!seen[index]) {
            seen[index] = true;
            values[index] = record->num;
        }
    }
    return values;
}

// The cells that are empty now, as (row, col).
inline std::vector<std::pair<int, int>> emptyCells(const SudokuBoard& board)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < board.getSize(); ++row) {
        for (int col = 0; col < board.getSize(); ++col) {
            if (board.getCell(row, col) == nullptr) {
                cells.emplace_back(row, col);
            }
        }
    }
    return cells;
}

// "" for an empty cell, "given 5", "entered 5" or "notes 2 7 9" (children in order).
inline std::string describeCell(const SudokuBoard& board, int row, int col)
{
    const CellSprite* cell = board.getCell(row, col);
    if (cell == nullptr) {
        return "";
    }
    if (cell->isNotesCell()) {
        std::string text = "notes";
        for (const tw::Node* child : cell->getChildren()) {
            text += " " + std::to_string(child->getTag());
        }
        return text;
    }
    return (cell->isEditable() ? "entered " : "given ") + std::to_string(cell->getNum());
}

// "r,c NUMBER 10 out [2 7]" style, one per step.
inline std::vector<std::string> describeSteps(const SudokuBoard& board)
{
    std::vector<std::string> steps;
    for (const auto& step : board.getSteps()) {
        std::string text = std::to_string(step->row) + "," + std::to_string(step->col) +
                           (step->type == NUMBER ? " NUMBER " : " RECORD ") + std::to_string(step->num) +
                           (step->isAdd ? " in" : " out");
        if (!step->records.empty()) {
            text += " [";
            for (std::size_t i = 0; i < step->records.size(); ++i) {
                text += i ? " " : "";
                text += std::to_string(step->records[i]);
            }
            text += "]";
        }
        steps.push_back(text);
    }
    return steps;
}

inline int markerCount(const SudokuBoard& board)
{
    int count = 0;
    for (int row = 0; row < board.getSize(); ++row) {
        for (int col = 0; col < board.getSize(); ++col) {
            if (const CellSprite* cell = board.getCell(row, col)) {
                for (const tw::Node* child : cell->getChildren()) {
                    count += child->getTag() == CellSprite::kMarkerTag ? 1 : 0;
                }
            }
        }
    }
    return count;
}

} // namespace sudoku_test
