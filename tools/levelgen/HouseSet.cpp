/*
 * Lays out the houses of a board (rows, columns, boxes and, on some boards, diagonals or windows)
 * and derives lookup tables from them. HouseSet::make turns away unsupported combinations, the
 * constructor adds the houses in a fixed order, and link then works out peers, houses per cell and
 * overlaps. link must come last, because it reads the finished list of houses. The queries further
 * down only read these tables.
 */
#include "tools/levelgen/HouseSet.h"

namespace levelgen {

std::string_view setKindName(SetKind kind) {
    switch (kind) {
    case SetKind::Standard: return "standard";
    case SetKind::X: return "x";
    case SetKind::Percent: return "percent";
    }
    return "standard";
}

std::optional<SetKind> setKindFromName(std::string_view name) {
    // Goes through setKindName so that both directions share one set of names. A new kind must be
    // added to this list too, or its name will not be recognised.
    for (SetKind kind : {SetKind::Standard, SetKind::X, SetKind::Percent}) {
        if (setKindName(kind) == name) {
            return kind;
        }
    }
    return std::nullopt;
}

std::optional<HouseSet> HouseSet::make(int size, SetKind kind) {
    if (size != 4 && size != 6 && size != 9) {
        return std::nullopt;
    }
    // The extra houses exist only on the 9 by 9 board; the windows are placed at fixed positions
    // that do not fit a smaller one.
    if (kind != SetKind::Standard && size != 9) {
        return std::nullopt;
    }
    return HouseSet(size, kind);
}

// Boxes are 2 by 2 on size 4, 2 rows by 3 columns on size 6 and 3 by 3 on size 9.
HouseSet::HouseSet(int size, SetKind kind)
    : size_(size), kind_(kind), boxRows_(size == 9 ? 3 : 2), boxCols_(size == 4 ? 2 : 3) {
    const int n = size_;
    // The cells of a rectangle of the board, in reading order.
    auto rectangle = [n](int top, int left, int rows, int cols) {
        std::vector<int> cells;
        for (int r = top; r < top + rows; ++r) {
            for (int c = left; c < left + cols; ++c) {
                cells.push_back(r * n + c);
            }
        }
        return cells;
    };
    // The order fixes the house indices: rows take 0 to n - 1, columns n to 2n - 1, boxes 2n to 3n
    // - 1, and extra houses follow.
    for (int r = 0; r < n; ++r) {
        addHouse(HouseKind::Row, rectangle(r, 0, 1, n));
    }
    for (int c = 0; c < n; ++c) {
        addHouse(HouseKind::Column, rectangle(0, c, n, 1));
    }
    const int boxesPerBand = n / boxCols_;
    for (int b = 0; b < n; ++b) {
        // On size 6 there are two boxes side by side, so box 3 starts at row 3 / 2 * 2 = 2 and
        // column 3 % 2 * 3 = 3. The division has to truncate before the multiplication.
        addHouse(HouseKind::Box, rectangle(b / boxesPerBand * boxRows_, b % boxesPerBand * boxCols_, boxRows_, boxCols_));
    }
    std::vector<int> falling;
    std::vector<int> rising;
    for (int i = 0; i < n; ++i) {
        falling.push_back(i * n + i);
        // Runs from the bottom left to the top right: cells 72, 64 and so on to 8 on size 9.
        rising.push_back((n - 1 - i) * n + i);
    }
    if (kind == SetKind::X) {
        addHouse(HouseKind::Diagonal, falling);
        addHouse(HouseKind::Diagonal, rising);
    }
    if (kind == SetKind::Percent) {
        addHouse(HouseKind::Diagonal, rising);
        // Covers rows and columns 1 to 3 counted from 0, starting at cell 10; the second window
        // covers 5 to 7, starting at cell 50.
        addHouse(HouseKind::Window, rectangle(1, 1, 3, 3));
        addHouse(HouseKind::Window, rectangle(5, 5, 3, 3));
    }
    link();
}

void HouseSet::addHouse(HouseKind kind, const std::vector<int>& cells) {
    House house{kind, {}, {}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        house.cells[i] = static_cast<std::uint8_t>(cells[i]);
        house.set.add(cells[i]);
    }
    houses_.push_back(house);
}

// Meant to run once per object: the first two tables are reset here, but the peer list, its start
// positions and the overlaps are only appended to.
void HouseSet::link() {
    peerSets_.assign(static_cast<std::size_t>(cellCount()), CellSet{});
    housesOf_.assign(static_cast<std::size_t>(cellCount()), {});
    for (std::size_t h = 0; h < houses_.size(); ++h) {
        houses_[h].set.forEach([&](int cell) {
            peerSets_[cell] |= houses_[h].set;
            housesOf_[cell].push_back(static_cast<std::uint8_t>(h));
        });
    }
    for (int cell = 0; cell < cellCount(); ++cell) {
        CellSet& peers = peerSets_[cell];
        // The houses merged above contain the cell itself, so it is taken out before the peers are
        // listed. Merging as sets lists a peer once even when it shares several houses with the
        // cell.
        peers.remove(cell);
        peerStart_.push_back(static_cast<int>(peerList_.size()));
        peers.forEach([&](int peer) { peerList_.push_back(static_cast<std::uint8_t>(peer)); });
    }
    // A closing entry, so that peers can read the start of cell + 1 for the last cell as well. On
    // a standard 9 by 9 board each cell has 20 peers, and this entry is 1620.
    peerStart_.push_back(static_cast<int>(peerList_.size()));
    const int count = static_cast<int>(houses_.size());
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            const CellSet shared = houses_[a].set & houses_[b].set;
            // Each overlapping pair is stored twice, as (a, b) and as (b, a). A row and a column
            // share a single cell and are left out.
            if (a != b && shared.count() >= 2) {
                overlaps_.push_back({a, b, shared});
            }
        }
    }
}

// Uses the same numbering as the constructor: cell 21 on size 6 is row 3, column 3, giving 3 / 2 *
// 2 + 3 / 3 = 3. This is the box number, not the index among all houses.
int HouseSet::boxOf(int cell) const {
    const int row = cell / size_;
    const int col = cell % size_;
    return (row / boxRows_) * (size_ / boxCols_) + col / boxCols_;
}

// The span points into peerList_, so it must not outlive this object.
std::span<const std::uint8_t> HouseSet::peers(int cell) const {
    const auto start = static_cast<std::size_t>(peerStart_[cell]);
    const auto end = static_cast<std::size_t>(peerStart_[cell + 1]);
    return std::span<const std::uint8_t>(peerList_).subspan(start, end - start);
}

std::span<const std::uint8_t> HouseSet::housesOf(int cell) const {
    return housesOf_[cell];
}

// Empty cells are skipped, so a partly filled board counts as unbroken while no digit repeats in a
// house.
int HouseSet::firstBrokenHouse(const Grid& grid) const {
    for (std::size_t h = 0; h < houses_.size(); ++h) {
        Mask seen = 0;
        for (int i = 0; i < size_; ++i) {
            const int value = grid.cells[houses_[h].cells[i]];
            if (value == 0) {
                continue;
            }
            if (seen & digitBit(value)) {
                return static_cast<int>(h);
            }
            seen |= digitBit(value);
        }
    }
    return -1;
}

bool HouseSet::isSolution(const Grid& grid) const {
    if (grid.size != size_) {
        return false;
    }
    // Needed before the last check, which would let empty cells pass. Once all values are in
    // range, a house without repeats holds each digit exactly once.
    for (int cell = 0; cell < cellCount(); ++cell) {
        if (grid.cells[cell] < 1 || grid.cells[cell] > size_) {
            return false;
        }
    }
    return firstBrokenHouse(grid) < 0;
}

} // namespace levelgen
