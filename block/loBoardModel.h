#pragma once
// The Block game's state on plain values: the 8 x 8 board of piece types, the tray of three slots,
// the score, the best score and whether the game is over. Only a drop, a deal of the tray, the
// video reward and a new game change it, and each change is whole when its call returns: the lines
// a drop completes are already empty and their bonus is already in the score. The layer animates
// what a change reports and the store keeps the state, so neither ever decides what is on a cell.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "block/TetrisType.h"
#include "block/loBoardGrid.h"

// What one drop did, for the layer to show.
struct loDrop {
    TetrisType type = TETRIS_NONE;
    int slot = 0;
    loCell at;                  // the cell under the piece's reference point
    std::vector<loCell> placed; // the cells the piece filled, in the piece's order
    loFullLines lines;          // the full rows and columns it completed, now empty
    int cellPoints = 0;
    int rowBonus = 0;
    int columnBonus = 0;
    bool dealt = false;         // it used up the tray, which was dealt anew
    bool over = false;          // after it no tray piece fits anywhere

    int points() const { return cellPoints + rowBonus + columnBonus; }
};

class loBoardModel {
public:
    static constexpr int kSize = loBoardGrid::kSize;
    static constexpr int kSlots = 3;
    using Cells = std::array<std::array<TetrisType, kSize>, kSize>; // [i][j]
    using Tray = std::array<TetrisType, kSlots>;                     // left, middle, right
    using Dealer = std::function<Tray()>;

    // Three independent draws of 1 ... 11 from the process-wide generator, left to right.
    static Tray randomTray();
    static Tray singles() { return {TETRIS_SINGLE, TETRIS_SINGLE, TETRIS_SINGLE}; }

    // An empty board, score 0, an empty tray; the dealer fills the tray when a drop empties it.
    explicit loBoardModel(Dealer dealer = randomTray);
    // A stored game as it was read (over when no piece of the tray fits).
    loBoardModel(const Cells& cells, const Tray& tray, int score, int bestScore, Dealer dealer = randomTray);

    TetrisType getCell(int i, int j) const { return m_cells[i][j]; }
    const Cells& getCells() const { return m_cells; }
    TetrisType getSlot(int slot) const { return m_tray[slot]; }
    const Tray& getTray() const { return m_tray; }
    int getScore() const { return m_score; }
    int getBestScore() const { return m_bestScore; }
    bool isOver() const { return m_over; }
    loBoardGrid::Occupancy occupancy() const;

    // True when a piece of the type, reference point on (i, j), covers only empty cells of the board.
    bool fits(TetrisType type, int i, int j) const;
    // True when some tray piece fits somewhere (false for an empty tray).
    bool anyFits() const;
    // The resume rule: a stored game goes on when a piece of its tray fits. Even one with nothing
    // placed yet keeps its tray, which may be the three singles a video paid for.
    bool isLive() const;

    // The piece of the slot onto (i, j): cells placed, full lines emptied, points and bonuses
    // credited, the tray dealt anew when used up, then the game-over test. Nothing happens (and
    // nothing is returned) for an empty slot, a piece that does not fit, or a game that is over.
    std::optional<loDrop> drop(int slot, int i, int j);
    // The tray becomes these pieces (a deal, a restored tray, the video reward's singles).
    void deal(const Tray& tray);
    // An empty board, score 0, not over; the best score stays. The tray is the caller's to deal.
    void clearBoard();

private:
    Cells m_cells{};
    Tray m_tray{};
    int m_score = 0;
    int m_bestScore = 0;
    bool m_over = false;
    Dealer m_dealer;
};
