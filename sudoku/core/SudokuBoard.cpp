/*
 * Plays one level on a grid of cell sprites held in cells_, where a null slot is an empty cell.
 * init places the puzzle's givens, then the saved entries in what is left, and adds the bars
 * hidden. A touch sets the selection; entry, notes, deletion and the hint work on that selected
 * cell, record what they did in history_ and tell the owner. Undo and redo replay those steps
 * through apply, which records nothing itself. A full grid is compared with the answer file, and a
 * match is reported to the owner.
 */
#include "sudoku/core/SudokuBoard.h"

#include <utility>

#include "app/UserData.h"
#include "engine/core/Log.h"
#include "sudoku/core/LevelData.h"

namespace {

// The bars sit 2 points below and left of the cell centre they cross.
constexpr float kBarShift = 2.0f;
// The touch mapping's offsets.
constexpr float kTouchRowOffset = 3.0f;
constexpr float kTouchColOffset = -3.0f;

} // namespace

// ---- building ----

bool SudokuBoard::init(BoardOwner* owner, GameType kind, int difficulty, int level, bool fresh)
{
    owner_ = owner;
    gameType_ = kind;
    difficulty_ = difficulty;
    level_ = level;
    const float square = layout_->touchSquare;
    setContentSize(tw::Size{square, square});
    // The grid gets its slots before anything is placed, since placeCell writes to them by index.
    cells_.assign(static_cast<std::size_t>(layout_->size * layout_->size), nullptr);
    const bool givensRead = placeGivens();
    if (!fresh) {
        // The givens are in place by now, so a saved entry for one of their cells is refused as
        // taken.
        restoreSaved();
    }
    // Worked out after both placements, so that a frame missing for a given or for a restored cell
    // counts. init returns true either way: a board that was not built still exists, and isBuilt
    // is how to tell.
    built_ = givensRead && !missingArt_;
    rowMark_ = createBar(layout_->rowBarFrame);
    colMark_ = createBar(layout_->colBarFrame);
    return true;
}

tw::Sprite* SudokuBoard::createBar(const char* frame)
{
    // A missing frame leaves an empty bar (logged by the sprite) rather than no board.
    tw::Sprite* bar = tw::Sprite::create();
    bar->setSpriteFrame(frame);
    bar->setVisible(false);
    addChild(bar, kBarZOrder);
    return bar;
}

bool SudokuBoard::placeGivens()
{
    const ObjNumList puzzle = LevelData::getInstance()->parseJsonFile(gameType_, difficulty_, level_);
    if (puzzle.empty()) {
        tw::log("SudokuBoard: puzzle %s has no cells", levelFile(false).c_str());
        return false;
    }
    for (int row = 0; row < layout_->size; ++row) {
        for (int col = 0; col < layout_->size; ++col) {
            // Looking up each cell, rather than walking the list, means that the first of two
            // records for one cell wins and that a record outside the grid is never placed.
            const ObjNum* given = recordOf(puzzle, row, col);
            if (given == nullptr || given->num == 0) {
                continue;
            }
            if (!inRange(given->num)) {
                tw::log("SudokuBoard: puzzle %s: value %d at row %d, column %d is not on the board, ignored",
                        levelFile(false).c_str(), given->num, row, col);
                continue;
            }
            // Not being editable is what marks a given: savedEntries leaves such cells out and
            // yijianguoguan keeps them.
            placeCell(row, col, given->num, false, false);
        }
    }
    return true;
}

// ---- cells ----

bool SudokuBoard::inGrid(int row, int col) const
{
    return row >= 0 && row < layout_->size && col >= 0 && col < layout_->size;
}

CellSprite* SudokuBoard::getCell(int row, int col) const
{
    return inGrid(row, col) ? cells_[static_cast<std::size_t>(indexOf(row, col))] : nullptr;
}

int SudokuBoard::numAt(int row, int col) const
{
    const CellSprite* cell = getCell(row, col);
    return cell != nullptr ? cell->getNum() : 0;
}

tw::Vec2 SudokuBoard::getPosByIndex(int row, int col) const
{
    return {layout_->cellOrigin + layout_->cellPitch * static_cast<float>(col),
            layout_->cellOrigin + layout_->cellPitch * static_cast<float>(row)};
}

// The slot must be empty on entry. A sprite already there would lose its pointer in cells_ but
// stay a child of the board, so callers test the cell or remove it first. On a missing frame the
// slot is left as it was, and callers that go on to use the cell must check for nullptr.
CellSprite* SudokuBoard::placeCell(int row, int col, int num, bool entered, bool editable)
{
    CellSprite* cell = layout_->createCell(num, entered);
    if (cell == nullptr) {
        missingArt_ = true;
        return nullptr;
    }
    cell->setEditable(editable);
    cell->setRow(row);
    cell->setCol(col);
    cell->setPosition(getPosByIndex(row, col));
    addChild(cell);
    cells_[static_cast<std::size_t>(indexOf(row, col))] = cell;
    return cell;
}

CellSprite* SudokuBoard::placeNotesCell(int row, int col, const std::vector<int>& notes)
{
    // The cell's num becomes kNotesCell, which is outside 1 ... N; marking, judging and undo all
    // tell a notes cell from a number by it.
    CellSprite* cell = placeCell(row, col, CellSprite::kNotesCell, false, true);
    if (cell != nullptr) {
        for (int digit : notes) {
            cell->addNote(digit);
        }
    }
    return cell;
}

void SudokuBoard::removeCell(int row, int col)
{
    if (CellSprite* cell = getCell(row, col)) {
        // The slot is cleared first because cells_ holds plain pointers: once the child is
        // removed, the sprite may be gone.
        cells_[static_cast<std::size_t>(indexOf(row, col))] = nullptr;
        removeChild(cell);
    }
}

// ---- the saved board ----

std::string SudokuBoard::savedBoardFileName(int kind, int difficulty, int level)
{
    return SavedBoard::fileName(kind, difficulty, level);
}

void SudokuBoard::saveData(GameType kind, int difficulty, int level)
{
    const std::string name = savedBoardFileName(kind, difficulty, level);
    if (!built_) {
        // What is shown is not what the player made: the stored board stays as it is.
        tw::log("SudokuBoard: the board of %s was not built, %s is kept", levelFile(false).c_str(), name.c_str());
        return;
    }
    SavedBoard::write(name, savedEntries());
}

std::vector<SavedBoard::Entry> SudokuBoard::savedEntries() const
{
    std::vector<SavedBoard::Entry> entries;
    for (std::size_t index = 0; index < cells_.size(); ++index) {
        const CellSprite* cell = cells_[index];
        // Givens come from the puzzle file again on the next load, so only what the player can
        // change is saved.
        if (cell == nullptr || !cell->isEditable()) {
            continue;
        }
        SavedBoard::Entry entry;
        entry.index = static_cast<int>(index);
        entry.notesCell = cell->isNotesCell();
        if (entry.notesCell) {
            entry.notes = cell->noteDigits();
        } else {
            entry.num = cell->getNum();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

void SudokuBoard::restoreSaved()
{
    SavedBoard::read(
        savedBoardFileName(gameType_, difficulty_, level_), layout_->size,
        [this](int index) { return cells_[static_cast<std::size_t>(index)] != nullptr; },
        [this](const SavedBoard::Entry& entry) { restoreEntry(entry); });
}

void SudokuBoard::restoreEntry(const SavedBoard::Entry& entry)
{
    // The reverse of indexOf: on a 9 x 9 board index 25 is row 2, column 7, as 2 * 9 + 7 = 25.
    const int row = entry.index / layout_->size;
    const int col = entry.index % layout_->size;
    if (entry.notesCell) {
        placeNotesCell(row, col, entry.notes);
    } else {
        placeCell(row, col, entry.num, true, true);
    }
}

// ---- selection ----

void SudokuBoard::onTouch(const tw::Vec2& location)
{
    const tw::Vec2 point = convertToNodeSpace(location);
    const float square = layout_->touchSquare;
    if (point.x < 0.0f || point.y < 0.0f || point.x > square || point.y > square) {
        return;
    }
    const tw::Vec2 index = getIndexByTouch(point);
    const int row = static_cast<int>(index.x);
    const int col = static_cast<int>(index.y);
    // Still needed after the square test, because the offsets and the pitch can map a point near
    // the edge to a row or column past the last one. The old selection then stays.
    if (!inGrid(row, col)) {
        return;
    }
    tw::log("i = %d, j = %d, num = %d", row, col, numAt(row, col));
    selRow_ = row;
    selCol_ = col;
    reselect();
}

// The result carries the row in x and the column in y, the reverse of the point it comes from.
// With a touchPitch of 70, say, y = 66 gives row 0 and y = 67 row 1, while x = 72 gives column 0
// and x = 73 column 1.
tw::Vec2 SudokuBoard::getIndexByTouch(const tw::Vec2& point) const
{
    // Truncated toward zero, so a point just left of the first column still maps to column 0.
    const int row = static_cast<int>((point.y + kTouchRowOffset) / layout_->touchPitch);
    const int col = static_cast<int>((point.x + kTouchColOffset) / layout_->touchPitch);
    return {static_cast<float>(row), static_cast<float>(col)};
}

void SudokuBoard::tipSameNum(int row, int col, int num, bool /*unused*/)
{
    // Every old marker comes off before new ones go on, so cells of the previously selected number
    // do not stay marked.
    for (CellSprite* cell : cells_) {
        if (cell != nullptr && cell->getChildByTag(CellSprite::kMarkerTag) != nullptr) {
            cell->removeChildByTag(CellSprite::kMarkerTag);
        }
    }
    // A notes cell does not count as blank here, since its num is kNotesCell and not 0.
    blankSelected_ = num == 0;
    // Keeps out 0 and kNotesCell, so selecting an empty cell or a notes cell marks nothing.
    if (inRange(num)) {
        for (CellSprite* cell : cells_) {
            if (cell != nullptr && cell->getNum() == num) {
                cell->tipSameNum();
            }
        }
    }
    const tw::Vec2 centre = getPosByIndex(row, col);
    rowMark_->setVisible(true);
    colMark_->setVisible(true);
    // Each bar moves along one axis only: the row bar follows the cell's y and the column bar its
    // x, while the other coordinate is fixed by the layout.
    rowMark_->setPosition(layout_->rowBarX, centre.y - kBarShift);
    colMark_->setPosition(centre.x - kBarShift, layout_->colBarY);
}

void SudokuBoard::reselect()
{
    tipSameNum(selRow_, selCol_, numAt(selRow_, selCol_), false);
    storeTouchBlank();
}

void SudokuBoard::storeTouchBlank() const
{
    if (layout_->storesTouchBlank) {
        UserData::setTouchBlank(selected() == nullptr);
    }
}

// ---- entries, notes and deletion ----

void SudokuBoard::fillInNumber(int num, bool record)
{
    if (!inRange(num)) {
        tw::log("SudokuBoard: %d is not a number of the board", num);
        return;
    }
    if (record) {
        toggleNote(num);
    } else {
        enterNumber(num);
    }
    storeTouchBlank();
    // The owner hears of the change before judge can report success.
    changed();
    judge();
}

void SudokuBoard::enterNumber(int num)
{
    // Replacing takes two steps. Entering 5 over 3 records 3 taken out, then 5 put in, so one undo
    // empties the cell and a second brings the 3 back.
    if (selected() != nullptr) {
        takeOutSelected();
    }
    if (placeCell(selRow_, selCol_, num, true, true) == nullptr) {
        return;
    }
    tipSameNum(selRow_, selCol_, num, true);
    record(num, NUMBER, true);
}

void SudokuBoard::toggleNote(int digit)
{
    CellSprite* cell = selected();
    if (cell == nullptr) {
        // The notes cell is created together with its first note, and that is recorded as one
        // step; apply creates the cell again when it redoes the step.
        if (placeNotesCell(selRow_, selCol_, {digit}) != nullptr) {
            record(digit, RECORD, true);
        }
        return;
    }
    tw::Node* note = cell->findNote(digit);
    if (note == nullptr) {
        cell->addNote(digit);
        record(digit, RECORD, true);
        return;
    }
    cell->removeChild(note);
    record(digit, RECORD, false);
    // The child count can stand for the notes because a notes cell never gets a same-number
    // marker, its num being out of range.
    if (cell->getChildrenCount() == 0) {
        // The last note leaves with its cell; the second step stands for the cell.
        record(digit, RECORD, false);
        removeCell(selRow_, selCol_);
        blankSelected_ = true;
    }
}

void SudokuBoard::deleteNumber()
{
    if (selected() == nullptr) {
        return;
    }
    takeOutSelected();
    storeTouchBlank();
    changed();
}

// Needs a selected cell, which both callers check. The step is recorded before the removal, while
// the sprite can still be read; for a notes cell it also keeps the digits, without which undo
// could not rebuild the notes.
void SudokuBoard::takeOutSelected()
{
    const CellSprite* cell = selected();
    record(cell->getNum(), NUMBER, false, cell->isNotesCell() ? cell->noteDigits() : std::vector<int>{});
    removeCell(selRow_, selCol_);
    blankSelected_ = true;
}

void SudokuBoard::changed()
{
    if (owner_ != nullptr) {
        owner_->boardChanged();
    }
}

int SudokuBoard::canDel() const
{
    const CellSprite* cell = selected();
    // An editable notes cell gives kNotesCell, so the result is nonzero for anything that can be
    // deleted, not just for numbers.
    return cell != nullptr && cell->isEditable() ? cell->getNum() : 0;
}

bool SudokuBoard::isRecordBlank() const
{
    const CellSprite* cell = selected();
    return cell != nullptr && cell->isNotesCell();
}

// ---- judging ----

bool SudokuBoard::isFilled() const
{
    for (const CellSprite* cell : cells_) {
        if (cell == nullptr) {
            return false;
        }
    }
    return true;
}

bool SudokuBoard::checkAnswers() const
{
    const ObjNumList sheet = answers();
    // The answer file leads the comparison: each of its records is checked against the grid, and
    // the first mismatch ends it.
    for (const auto& answer : sheet) {
        if (!inGrid(answer->row, answer->col)) {
            tw::log("SudokuBoard: answer %s: row %d, column %d is not on the board, ignored",
                    levelFile(true).c_str(), answer->row, answer->col);
            continue;
        }
        const CellSprite* cell = getCell(answer->row, answer->col);
        // A notes cell passes isFilled but fails here, as kNotesCell matches no answer in 1 ... N.
        if (cell == nullptr || cell->getNum() != answer->num) {
            return false;
        }
    }
    return true;
}

void SudokuBoard::judge()
{
    // Comes first so that the answer file is read only once the grid is full, not after every
    // entry.
    if (!isFilled()) {
        tw::log("还有没填de");
        return;
    }
    tw::log("填满了");
    if (checkAnswers()) {
        tw::log("过关");
        solved();
    } else {
        tw::log("失败");
    }
}

void SudokuBoard::reportIfSolved()
{
    // The quiet form of judge, for the hint and the one-key pass: a full but wrong board is
    // neither logged nor reported.
    if (isFilled() && checkAnswers()) {
        solved();
    }
}

void SudokuBoard::solved()
{
    if (owner_ != nullptr) {
        owner_->gameSuccess();
    }
}

// ---- the history ----

void SudokuBoard::record(int num, NumStep type, bool isAdd, std::vector<int> notes)
{
    // The step takes its cell from the selection, so the selection must still be on the changed
    // cell when this is called.
    history_.record(GameStep::create(selRow_, selCol_, num, type, isAdd, std::move(notes)));
}

void SudokuBoard::backAndForward(int direction)
{
    if (direction != 0 && direction != 1) {
        return;
    }
    const bool forwards = direction == 1;
    tw::log(forwards ? "前进一步" : "后退一步");
    const GameStep* step = forwards ? history_.forward() : history_.back();
    if (step == nullptr) {
        return;
    }
    apply(*step, forwards);
    // The step may have changed the selected cell: what the pads may do follows the cell as it is.
    reselect();
    changed();
    // Tested here although judge tests it too, so that undo and redo on an unfinished board do not
    // log it as unfilled.
    if (isFilled()) {
        judge();
    }
}

void SudokuBoard::apply(const GameStep& step, bool forwards)
{
    // Undoing a step that took content out puts it back, and the other way round.
    const bool putsIn = step.isAdd == forwards;
    // A number step replaces the whole cell. Whatever is there goes first, which also leaves the
    // slot empty for placeCell; then the number, or the notes cell with its stored digits, goes
    // back in if the step puts content in.
    if (step.type == NUMBER) {
        removeCell(step.row, step.col);
        if (putsIn && step.num == CellSprite::kNotesCell) {
            placeNotesCell(step.row, step.col, step.records);
        } else if (putsIn) {
            placeCell(step.row, step.col, step.num, true, true);
        }
        return;
    }
    CellSprite* cell = getCell(step.row, step.col);
    // A note step changes one digit. Putting it in creates the notes cell when there is none, and
    // taking out the last one removes the cell, so no empty notes cell is left behind.
    if (putsIn) {
        if (cell == nullptr) {
            cell = placeNotesCell(step.row, step.col, {});
        }
        if (cell != nullptr) {
            cell->addNote(step.num);
        }
    } else if (cell != nullptr) {
        cell->dropNote(step.num);
        if (cell->getChildrenCount() == 0) {
            removeCell(step.row, step.col);
        }
    }
}

// ---- the level files and the hints ----

const ObjNum* SudokuBoard::recordOf(const ObjNumList& records, int row, int col)
{
    for (const auto& record : records) {
        if (record->row == row && record->col == col) {
            // The pointer does not keep the record alive; the caller has to hold the list for as
            // long as it uses the result.
            return record.get();
        }
    }
    return nullptr;
}

ObjNumList SudokuBoard::answers() const
{
    return LevelData::getInstance()->parseAnswerJsonFile(gameType_, difficulty_, level_);
}

std::string SudokuBoard::levelFile(bool answer) const
{
    return LevelData::fileName(gameType_, difficulty_, level_, answer);
}

bool SudokuBoard::tipFill()
{
    if (selected() != nullptr) {
        if (layout_->logsNoTip) {
            tw::log("no tip");
        }
        return false;
    }
    tw::log("tip fill");
    // Held in a local so that the record answer points to outlives the lookup.
    const ObjNumList sheet = answers();
    const ObjNum* answer = recordOf(sheet, selRow_, selCol_);
    if (answer == nullptr) {
        return false;
    }
    // The range is tested first, so an unusable value never reaches placeCell. A missing frame
    // ends here as well, with nothing recorded.
    if (!inRange(answer->num) || placeCell(selRow_, selCol_, answer->num, true, true) == nullptr) {
        tw::log("SudokuBoard: answer %s: value %d of row %d, column %d is not a number of the board",
                levelFile(true).c_str(), answer->num, selRow_, selCol_);
        return false;
    }
    tipSameNum(selRow_, selCol_, answer->num, true);
    // Recorded like a typed number, so undo takes the hint out again.
    record(answer->num, NUMBER, true);
    changed();
    reportIfSolved();
    return true;
}

void SudokuBoard::yijianguoguan()
{
    const ObjNumList sheet = answers();
    for (int row = 0; row < layout_->size; ++row) {
        for (int col = 0; col < layout_->size; ++col) {
            const CellSprite* cell = getCell(row, col);
            // Givens stay. Numbers the player entered, right or wrong, and notes cells are all
            // replaced by the answer.
            if (cell != nullptr && !cell->isEditable()) {
                continue;
            }
            // Runs before the answer is looked up, so a cell without a usable answer ends up empty
            // even if the player had filled it. The board is then not full, and no success is
            // reported.
            removeCell(row, col);
            const ObjNum* answer = recordOf(sheet, row, col);
            const int num = answer != nullptr ? answer->num : 0;
            if (!inRange(num)) {
                // A cell without a usable answer stays empty rather than showing a number the board cannot hold.
                tw::log("SudokuBoard: answer %s: no number for row %d, column %d",
                        levelFile(true).c_str(), row, col);
                continue;
            }
            placeCell(row, col, num, true, true);
        }
    }
    reportIfSolved();
}
