#pragma once
// The 5 x 5 Twenty board: a node whose origin is the board's lower-left corner. It owns the 25
// tiles, maps touches to cells, finds the group of equal numbers under a tap, merges it into the
// tapped tile, lets the tiles above the gaps fall, refills from above, tests for the end and
// stores the board after every move that does not end the game.
//
// Rows run 0 ... 4 from the top, columns 0 ... 4 from the left; a cell's index is row * 5 + column.
// The cell table changes at once during a merge; the sprites catch up through their slides and
// the per-frame fall.

#include <array>
#include <vector>

#include "engine/core/Data.h"
#include "engine/core/Rect.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "twenty/ZOTileSprite.h"

class ZOGameLayerController;

class ZOTileMatrix : public tw::Node {
public:
    static constexpr int kSize = 5;
    static constexpr int kCells = kSize * kSize;
    static constexpr float kCellWidth = 142.2f;
    static constexpr float kCellHeight = 144.8f;
    // The touch rectangle, from the board's lower-left corner: with the phone's board at (21, 236)
    // it is x 21 ... 725, y 236 ... 959 of the window.
    static constexpr float kTouchWidth = 704.0f;
    static constexpr float kTouchHeight = 723.0f;
    // A tile reaching this number ends the game; it takes no further merge.
    static constexpr int kLastNumber = 25;
    // Design units per second at which merged tiles slide into the tapped one.
    static constexpr float kSlideSpeed = 1200.0f;

    using Numbers = std::array<int, kCells>;

    // A node holding a new random board, already stored. The owner and the flag are not used by
    // the board; null if the node fails to initialise.
    static ZOTileMatrix* create(ZOGameLayerController* owner, bool flag);

    // Fills the board: one number per cell in index order, tiles added in a shuffled order.
    virtual bool init(ZOGameLayerController* owner, bool flag);
    // (row, column) of the last touch lookup, as floats.
    virtual tw::Vec2 getTileIndex() const { return m_tileIndex; }
    virtual void setTileIndex(tw::Vec2 index) { m_tileIndex = index; }

    // A touch began at this window location: merges the group under it, if any.
    void onTouch(const tw::Vec2& location);
    // The tile of the cell under a window location, or null outside the 5 x 5 cells.
    ZOTileSprite* getTileByTouch(const tw::Vec2& location);
    // Collects the 4-connected group of tile's number (tile first, then breadth-first) and
    // returns its size; a lone tile leaves the group empty and unselected.
    int crossCheckNum(ZOTileSprite* tile);
    bool crossCheck(ZOTileSprite* tile) { return crossCheckNum(tile) > 1; }
    // Merges the current group into tile (flag unused): score, pop, slides, number + 1, fall,
    // refill, then the end test or the stored board.
    void playClearTileEffect(ZOTileSprite* tile, bool flag);
    // The target swells for 0.2 s; the mover slides over it at kSlideSpeed and goes away.
    void playMoveEffect(ZOTileSprite* target, ZOTileSprite* mover);
    // Gravity in the cell table: tiles keep their order in each column and pack at the bottom.
    void adjustMatrix();
    // A new tile for every empty cell, placed one row above the board.
    void dropTiles();
    // One falling step for every tile; called once per frame.
    void updateTiles();
    // 1, 2 or 3 with equal chances, from a generator seeded by the random device.
    static int getTileColor();
    // True when no two orthogonal neighbours hold the same number.
    bool isEnded() const;
    // Stores the board (one byte per cell in index order) and the current score again.
    void saveData();
    // The centre of a cell in the board's space.
    static tw::Vec2 getPositionByIndec(int row, int column);

    // The tile of a cell, or null.
    ZOTileSprite* getTile(int row, int column) const;
    // The numbers of the cells in index order, 0 for an empty cell.
    Numbers getNumbers() const;
    // Replaces every tile with one showing the given number, resting in its cell (fixed positions
    // for tests and tools; nothing is stored).
    void setNumbers(const Numbers& numbers);
    // The group of the last search, in search order.
    const std::vector<tw::RefPtr<ZOTileSprite>>& getGroup() const { return m_group; }
    // The rectangle of window locations that reach the board.
    tw::Rect getTouchRect() const;

protected:
    ZOTileMatrix() = default;

private:
    static int indexOf(int row, int column) { return row * kSize + column; }
    void removeTiles();
    // Creates a tile resting in cell k, adds it at the given z-order and stores it in the table.
    void placeTile(int k, int number, int z);
    void moveTileDown(int row, int column, int rows);

    std::array<tw::RefPtr<ZOTileSprite>, kCells> m_cells;
    std::vector<tw::RefPtr<ZOTileSprite>> m_group;
    tw::Vec2 m_tileIndex;
    tw::Data m_boardData;
};
