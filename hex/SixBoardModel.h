#pragma once
// The Hex game's state as plain values: what each of the 61 cells holds, the tray's three slots and
// the score. A drop is one change: the piece lands, every full line is emptied at once, the points
// are added and an empty tray is dealt again; afterwards the game has ended when no tray piece fits.
// Nothing here knows a sprite, a frame or the store; the board layer shows the model and
// SixStoredGame writes it.

#include <array>
#include <utility>
#include <vector>

#include "hex/HeyDirector.h"
#include "hex/ShapeType.h"
#include "hex/SixBoardGeometry.h"
#include "hex/SixUnitTable.h"

// What one drop did, for the layer to show.
struct SixDrop {
    // False when the slot is empty or its piece does not fit there: nothing changed.
    bool landed = false;
    int type = kNoShape;
    // The cells the piece covered, its first cell first.
    std::vector<int> covered;
    // Full lines found after the drop; a corner-to-corner diagonal is found from both ends and
    // counts two.
    int lines = 0;
    // Every cell of those lines once, in the order the line search met them first.
    std::vector<int> cleared;
    int points = 0;
    // The tray was empty after the drop and three new pieces were dealt.
    bool dealt = false;
    // No piece of the tray fits after the drop: the game has ended.
    bool over = false;
};

class SixBoardModel {
public:
    static constexpr int kCellCount = SixBoardGeometry::kCellCount;
    static constexpr int kTraySlots = 3;
    static constexpr int kEmpty = kNoShape;
    // Points: 1 a cell of a piece without a line; a clear includes the 4 of the piece.
    static constexpr int kSingleScore = 1;
    static constexpr int kPieceScore = 4;
    static constexpr int kOneLineScore = 14;
    static constexpr int kExtraLineScore = 30;

    using Cells = std::array<int, kCellCount>;
    using Tray = std::array<int, kTraySlots>;

    // An empty board, an empty tray and score 0 on this unit table.
    explicit SixBoardModel(const SixUnitTable& table);
    // A board as given (values outside the piece types read as empty).
    SixBoardModel(const SixUnitTable& table, const Cells& cells, const Tray& tray, int score);

    // Three uniform draws of lrand48() % 25, left to right.
    static Tray randomTray();
    // The points of a drop that completes `lines` lines with a piece of `pieceCells` cells.
    static int scoreFor(int lines, int pieceCells);

    // Replaces the tray (kEmpty leaves a slot empty).
    void deal(const Tray& types);
    // The piece in `slot` lands with its first cell on `start`, when it fits; see SixDrop.
    SixDrop drop(int slot, int start);

    const Cells& getCells() const { return cells_; }
    int getCell(int serial) const;
    const Tray& getTray() const { return tray_; }
    int getScore() const { return score_; }
    const SixUnitTable& getUnitTable() const { return table_; }

    // A piece of this type fits with its first cell on `start`: every cell it covers is on the
    // board and empty.
    bool canThroughThree(int type, int start) const;
    // A piece of this type fits somewhere.
    bool fitsAnywhere(int type) const;
    // The half-line from `start` to the board's edge in `direction` when every cell of it is full,
    // else nothing.
    std::vector<int> dealDirectOcuppiedWithStartUnit(int start, HeyDirector direction) const;
    // The full lines in the order of the line search (rows, then from the top and bottom rows).
    std::vector<std::vector<int>> fullLines() const;
    // No piece of the tray fits anywhere (an empty tray counts as stuck).
    bool isGameOver() const;

private:
    // Empties every full line; the number of lines found and the cells emptied, each once.
    std::pair<int, std::vector<int>> checkEliminate();

    SixUnitTable table_;
    Cells cells_;
    Tray tray_;
    int score_ = 0;
};
