/*
 * Keeps the board, tray and scores, and changes them mainly through drop, which checks, fills,
 * clears, scores, deals and tests for the end in that order. Geometry and bonuses come from
 * loBoardGrid and piece offsets from loShape. The occupancy grid is rebuilt from the cells
 * whenever it is needed, so it cannot go stale.
 */
#include "block/loBoardModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "block/loShape.h"

namespace {

// Every cell of the full rows and columns, each once, emptied.
void emptyLines(loBoardModel::Cells& cells, const loFullLines& lines)
{
    // The first index is the column, so a row is emptied across the outer arrays, while a column
    // is one inner array.
    for (const loCell& row : lines.rows) {
        for (int k = 0; k < loBoardModel::kSize; ++k) {
            cells[k][row.j] = TETRIS_NONE;
        }
    }
    for (const loCell& column : lines.columns) {
        cells[column.i].fill(TETRIS_NONE);
    }
}

} // namespace

loBoardModel::Tray loBoardModel::randomTray()
{
    Tray tray{};
    for (TetrisType& slot : tray) {
        // lrand48 is never negative, so the remainder is 0 to 10 and adding 1 gives 1 to 11, which
        // leaves out TETRIS_NONE.
        slot = static_cast<TetrisType>(lrand48() % kTetrisTypeCount + 1);
    }
    return tray;
}

loBoardModel::loBoardModel(Dealer dealer) : m_dealer(std::move(dealer)) {}

loBoardModel::loBoardModel(const Cells& cells, const Tray& tray, int score, int bestScore, Dealer dealer)
    : m_cells(cells), m_tray(tray), m_score(score), m_bestScore(std::max(bestScore, score)),
      m_dealer(std::move(dealer))
{
    // An empty tray counts as over here, unlike in the other constructor, which leaves m_over
    // false.
    m_over = !anyFits();
}

loBoardGrid::Occupancy loBoardModel::occupancy() const
{
    loBoardGrid::Occupancy occupied{};
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            occupied[i][j] = m_cells[i][j] != TETRIS_NONE;
        }
    }
    return occupied;
}

bool loBoardModel::fits(TetrisType type, int i, int j) const
{
    return isTetrisType(type) && loBoardGrid::fits(occupancy(), loShape::cellsOf(type), i, j);
}

bool loBoardModel::anyFits() const
{
    const loBoardGrid::Occupancy occupied = occupancy();
    return std::any_of(m_tray.begin(), m_tray.end(), [&](TetrisType type) {
        return isTetrisType(type) && loBoardGrid::fitsAnywhere(occupied, loShape::cellsOf(type));
    });
}

bool loBoardModel::isLive() const { return anyFits(); }

std::optional<loDrop> loBoardModel::drop(int slot, int i, int j)
{
    // The slot range is checked before the slot is read from the tray.
    if (m_over || slot < 0 || slot >= kSlots || !fits(m_tray[slot], i, j)) {
        return std::nullopt;
    }
    loDrop drop;
    drop.type = m_tray[slot];
    drop.slot = slot;
    drop.at = {i, j};
    const std::span<const tw::Vec2> offsets = loShape::cellsOf(drop.type);
    for (const tw::Vec2& offset : offsets) {
        const loCell cell = loBoardGrid::target(offset, i, j);
        m_cells[cell.i][cell.j] = drop.type;
        drop.placed.push_back(cell);
    }
    // Lines are all found before one is emptied, so a row and a column that cross both count.
    drop.lines = loBoardGrid::fullLines(occupancy(), offsets, i, j);
    emptyLines(m_cells, drop.lines);
    drop.cellPoints = static_cast<int>(offsets.size());
    // Rows and columns are scored apart: two rows and one column give 30 + 10 = 40, not the 60 of
    // three lines one way.
    drop.rowBonus = loBoardGrid::lineBonus(static_cast<int>(drop.lines.rows.size()));
    drop.columnBonus = loBoardGrid::lineBonus(static_cast<int>(drop.lines.columns.size()));
    m_score += drop.points();
    m_bestScore = std::max(m_bestScore, m_score);

    m_tray[slot] = TETRIS_NONE;
    drop.dealt = std::all_of(m_tray.begin(), m_tray.end(), [](TetrisType type) { return type == TETRIS_NONE; });
    if (drop.dealt) {
        m_tray = m_dealer();
    }
    // The test sees the board without the cleared lines and the new tray of this very drop.
    m_over = !anyFits();
    drop.over = m_over;
    return drop;
}

// Leaves m_over as it was; it is set only at construction, in drop and in clearBoard.
void loBoardModel::deal(const Tray& tray) { m_tray = tray; }

void loBoardModel::clearBoard()
{
    m_cells = {};
    m_score = 0;
    m_over = false;
}
