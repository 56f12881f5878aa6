/*
 * Keeps the board as a table of cells and lets the tile nodes follow it. A touch is mapped to a
 * cell, crossCheck collects the equal neighbours in m_group, and playClearTileEffect turns that
 * group into one higher tile. The group has to be collected before it is merged, and the columns
 * have to be packed before dropTiles runs, because that fills every gap where it finds it. Tiles
 * in the table move by changing their home position, which updateTiles then works toward frame by
 * frame.
 */
#include "twenty/ZOTileMatrix.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <random>
#include <span>

#include "app/GameData.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOUserData.h"

namespace {

constexpr float kSwellScale = 1.1f;
constexpr float kSwellSeconds = 0.2f;
constexpr int kLastRow = ZOTileMatrix::kSize - 1;

// Truncates toward zero; far-off values are held to a range an int can take.
int truncated(float value)
{
    // Casting a float that an int cannot hold is undefined, hence the limits. The tests are
    // written with a negation so that a NaN, which fails every comparison, takes the first branch
    // and gives -1000000.
    constexpr float kLimit = 1.0e6f;
    if (!(value > -kLimit)) {
        return -static_cast<int>(kLimit);
    }
    if (!(value < kLimit)) {
        return static_cast<int>(kLimit);
    }
    return static_cast<int>(value);
}

bool isCell(int row, int column)
{
    return row >= 0 && row < ZOTileMatrix::kSize && column >= 0 && column < ZOTileMatrix::kSize;
}

} // namespace

ZOTileMatrix* ZOTileMatrix::create(ZOGameLayerController* owner, bool flag)
{
    auto* matrix = new ZOTileMatrix();
    return tw::createAutoreleased(matrix, matrix->init(owner, flag));
}

bool ZOTileMatrix::init(ZOGameLayerController* /*owner*/, bool /*flag*/)
{
    setName("ZOTileMatrix");
    // Makes init repeatable: tiles of an earlier fill leave the node before new ones take their
    // cells.
    removeTiles();
    Numbers numbers{};
    std::generate(numbers.begin(), numbers.end(), getTileColor);
    // The shuffle only changes the order in which the tiles become children.
    std::array<int, kCells> order{};
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 engine(tw::randomDevice());
    tw::shuffle(std::span<int>(order), engine);
    for (int k : order) {
        placeTile(k, numbers[static_cast<std::size_t>(k)], 0);
    }
    saveData();
    return true;
}

void ZOTileMatrix::onTouch(const tw::Vec2& location)
{
    tw::log("pospospospos->>>(%f, %f)", location.x, location.y);
    if (!getTouchRect().containsPoint(location)) {
        tw::log("touch out of panel");
        return;
    }
    ZOTileSprite* tile = getTileByTouch(location);
    if (tile == nullptr) {
        return;
    }
    // A 25 has already ended the game; merging it would make a number the board has no face for.
    if (tile->getNum() >= kLastNumber) {
        tw::log("tile %d takes no merge", tile->getNum());
        return;
    }
    // crossCheck leaves the tiles of a real group marked as selected, and playClearTileEffect
    // takes the marks off again. A group left marked would be passed over by the next search.
    if (crossCheck(tile)) {
        playClearTileEffect(tile, true);
    } else {
        tw::log("没有得消");
    }
}

// The inverse of getPositionByIndec: rows count from the top while y grows upward. A local point
// (300, 500) gives row 5 - 3.45 = 1.55, cut to 1, and column 2.11, cut to 2. A y of exactly 0
// gives row 5, which is no cell, so the result is null. The index is recorded even then.
ZOTileSprite* ZOTileMatrix::getTileByTouch(const tw::Vec2& location)
{
    const tw::Vec2 local = convertToNodeSpace(location);
    const int row = truncated(static_cast<float>(kSize) - local.y / kCellHeight);
    const int column = truncated(local.x / kCellWidth);
    tw::log("i = %d, j = %d", row, column);
    setTileIndex(tw::Vec2(static_cast<float>(row), static_cast<float>(column)));
    return getTile(row, column);
}

// A breadth-first search that relies on no tile being selected when it starts. Tiles are marked
// when they leave the queue, not when they enter it, so one can be queued twice: in a 2 x 2 block
// of equal numbers the corner opposite the start is queued by both its neighbours.
int ZOTileMatrix::crossCheckNum(ZOTileSprite* start)
{
    m_group.clear();
    if (start == nullptr) {
        return 0;
    }
    std::deque<ZOTileSprite*> queue{start};
    while (!queue.empty()) {
        ZOTileSprite* tile = queue.front();
        queue.pop_front();
        const int row = tile->getRow();
        const int column = tile->getColumn();
        // Up, down, left, right: the order fixes the order of the group.
        const int neighbours[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& [r, c] : neighbours) {
            ZOTileSprite* next = getTile(r, c);
            if (next != nullptr && !next->isSelected() && next->getNum() == tile->getNum()) {
                queue.push_back(next);
            }
        }
        // Drops the second visit of a tile that was queued twice, so the group holds each tile
        // once and the score counts it once.
        if (!tile->isSelected()) {
            tile->setSelected(true);
            m_group.emplace_back(tile);
        }
    }
    // Read before the group is cleared, so a lone tile still returns 1 although the group ends up
    // empty.
    const int size = static_cast<int>(m_group.size());
    if (size <= 1) {
        if (size == 1) {
            m_group.front()->setSelected(false);
        }
        m_group.clear();
    }
    return size;
}

void ZOTileMatrix::playClearTileEffect(ZOTileSprite* tile, bool /*flag*/)
{
    if (tile == nullptr || m_group.size() < 2) {
        return;
    }
    const int number = tile->getNum();
    // Every tile of the group counts, the tapped one included: three 4s bring 4 * 3 = 12 points
    // and leave one 5.
    GameData::getInstance()->onScoreChange(number * static_cast<int>(m_group.size()));
    ZOSoundManager::getInstance()->playPop();
    for (const tw::RefPtr<ZOTileSprite>& mover : m_group) {
        if (mover == tile) {
            continue;
        }
        // Only the table lets go of the tile here. It remains a child of the board until its slide
        // ends, and m_group holds it until the next search.
        m_cells[static_cast<std::size_t>(indexOf(mover->getRow(), mover->getColumn()))] = nullptr;
        mover->setSelected(false);
        playMoveEffect(tile, mover);
    }
    tile->setSelected(false);
    tile->changeNum(number + 1);
    // Packing first moves all gaps to the top of their columns, so the new tiles come in above the
    // old ones.
    adjustMatrix();
    dropTiles();
    // The board of a finished game is not stored.
    if (isEnded() || tile->getNum() == kLastNumber) {
        ZOGameManager::getInstance()->over();
    } else {
        saveData();
    }
}

// The duration follows from the distance, so all movers slide equally fast: a horizontal neighbour
// takes 142.2 / 1200, about 0.12 s. The slide aims at the place the target has now, even if the
// target then starts to fall.
void ZOTileMatrix::playMoveEffect(ZOTileSprite* target, ZOTileSprite* mover)
{
    target->runAction(tw::Sequence::create(tw::EaseSineOut::create(tw::ScaleTo::create(kSwellSeconds, kSwellScale)),
                                           tw::CallFunc::create([target] { target->setScale(1.0f); })));
    const float distance = target->getPosition().distance(mover->getPosition());
    // Above the target, so that it passes over it.
    reorderChild(mover, target->getLocalZOrder() + 1);
    mover->runAction(tw::Sequence::create(tw::MoveTo::create(distance / kSlideSpeed, target->getPosition()),
                                          tw::RemoveSelf::create(true)));
}

// Works up each column from the bottom and closes one run of gaps at a time. With a column a, gap,
// b, gap, gap from the top, row 4 finds b two rows up and shifts everything above by 2, giving
// gap, gap, a, gap, b; row 3 then shifts a by 1. If nothing lies above, gap grows to row + 1 and
// the shift loop does not run.
void ZOTileMatrix::adjustMatrix()
{
    for (int row = kLastRow; row >= 0; --row) {
        for (int column = kLastRow; column >= 0; --column) {
            if (getTile(row, column) != nullptr) {
                continue;
            }
            int gap = 1;
            while (row - gap >= 0 && getTile(row - gap, column) == nullptr) {
                ++gap;
            }
            // Goes from the nearest tile upward, so each destination is empty or has already been
            // moved out; the other direction would overwrite tiles.
            for (int from = row - gap; from >= 0; --from) {
                moveTileDown(from, column, gap);
            }
        }
    }
}

// An empty source is moved as well and leaves the destination empty. Only the home position
// changes, so the sprite stays where it is drawn and falls from there.
void ZOTileMatrix::moveTileDown(int row, int column, int rows)
{
    auto& from = m_cells[static_cast<std::size_t>(indexOf(row, column))];
    auto& to = m_cells[static_cast<std::size_t>(indexOf(row + rows, column))];
    to = std::move(from);
    from = nullptr;
    if (to) {
        to->setCell(row + rows, column);
        to->setHomePosition(getPositionByIndec(row + rows, column));
    }
}

void ZOTileMatrix::dropTiles()
{
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            if (getTile(row, column) != nullptr) {
                continue;
            }
            const int k = indexOf(row, column);
            placeTile(k, getTileColor(), -row);
            // Every new tile starts one row above the board, whatever its row.
            const tw::Vec2 home = getPositionByIndec(row, column);
            // The home position set by placeTile stays as the goal of the fall; only the drawn
            // position is lifted. Row 0 rests at y 651.6 and row 2 at 362, and adding 1 or 3 cell
            // heights of 144.8 brings both to 796.4.
            m_cells[static_cast<std::size_t>(k)]->setPosition(home.x, home.y + static_cast<float>(row + 1) * kCellHeight);
        }
    }
}

// Merged tiles that are still sliding have left the table, so this step does not disturb their
// move.
void ZOTileMatrix::updateTiles()
{
    for (const tw::RefPtr<ZOTileSprite>& tile : m_cells) {
        if (tile) {
            tile->updatePosition();
        }
    }
}

int ZOTileMatrix::getTileColor()
{
    std::array<int, 3> numbers{1, 2, 3};
    std::mt19937 engine(tw::randomDevice());
    tw::shuffle(std::span<int>(numbers), engine);
    return numbers.front();
}

// Looking right and down is enough, since each pair is met from its left or upper tile. Past the
// edge getTile returns null, which counts as no match.
bool ZOTileMatrix::isEnded() const
{
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const ZOTileSprite* tile = getTile(row, column);
            if (tile == nullptr) {
                continue;
            }
            const ZOTileSprite* right = getTile(row, column + 1);
            const ZOTileSprite* below = getTile(row + 1, column);
            if ((right && right->getNum() == tile->getNum()) || (below && below->getNum() == tile->getNum())) {
                return false;
            }
        }
    }
    return true;
}

void ZOTileMatrix::saveData()
{
    std::array<std::uint8_t, kCells> bytes{};
    const Numbers numbers = getNumbers();
    std::transform(numbers.begin(), numbers.end(), bytes.begin(),
                   [](int number) { return static_cast<std::uint8_t>(number); });
    // A byte per cell is enough, because play stops at 25 and an empty cell is 0.
    m_boardData.copy(bytes.data(), bytes.size());
    ZOUserData::saveData(m_boardData);
    GameData* data = GameData::getInstance();
    data->setScore(data->getScore());
}

// Row 0, column 0 has its centre at (71.1, 651.6), and row 4, column 4 at (639.9, 72.4).
tw::Vec2 ZOTileMatrix::getPositionByIndec(int row, int column)
{
    return tw::Vec2(static_cast<float>(column) * kCellWidth + kCellWidth / 2.0f,
                    static_cast<float>(kSize - row) * kCellHeight - kCellHeight / 2.0f);
}

// The bounds test lets callers ask for neighbours beyond the edge. Without it row 0, column 5
// would give index 5, which is the first cell of row 1.
ZOTileSprite* ZOTileMatrix::getTile(int row, int column) const
{
    return isCell(row, column) ? m_cells[static_cast<std::size_t>(indexOf(row, column))].get() : nullptr;
}

ZOTileMatrix::Numbers ZOTileMatrix::getNumbers() const
{
    Numbers numbers{};
    std::transform(m_cells.begin(), m_cells.end(), numbers.begin(),
                   [](const tw::RefPtr<ZOTileSprite>& tile) { return tile ? tile->getNum() : 0; });
    return numbers;
}

// A 0 is passed on as a tile's number like any other value; it does not leave the cell empty.
void ZOTileMatrix::setNumbers(const Numbers& numbers)
{
    removeTiles();
    for (int k = 0; k < kCells; ++k) {
        placeTile(k, numbers[static_cast<std::size_t>(k)], 0);
    }
}

// Only the corner is converted to window space while the size is taken as it is, so the rectangle
// fits a board shown unscaled and unrotated.
tw::Rect ZOTileMatrix::getTouchRect() const
{
    const tw::Vec2 corner = convertToWorldSpace(tw::Vec2::ZERO);
    return tw::Rect(corner.x, corner.y, kTouchWidth, kTouchHeight);
}

// Reaches just the tiles in the table; merged ones still sliding remove themselves. The group is
// cleared too, so that it keeps no reference to a tile of the old board.
void ZOTileMatrix::removeTiles()
{
    for (tw::RefPtr<ZOTileSprite>& tile : m_cells) {
        if (tile) {
            tile->removeFromParent();
            tile = nullptr;
        }
    }
    m_group.clear();
}

// The cell should be empty beforehand: a tile already there would lose its table entry but remain
// a child of the board. Index 13 becomes row 2, column 3.
void ZOTileMatrix::placeTile(int k, int number, int z)
{
    ZOTileSprite* tile = ZOTileSprite::create(number);
    const int row = k / kSize;
    const int column = k % kSize;
    const tw::Vec2 home = getPositionByIndec(row, column);
    tile->setPosition(home);
    tile->setHomePosition(home);
    tile->setCell(row, column);
    m_cells[static_cast<std::size_t>(k)] = tile;
    addChild(tile, z);
}
