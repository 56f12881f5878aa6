#pragma once
// One occupied cell of a board: a given number, an entered number (or a hint) or a notes cell
// (num 10) whose only children are its note digits, each tagged with its digit. The classes of
// the three board sizes differ only in their CellLook.

#include <vector>

#include "engine/scene/Sprite.h"
#include "sudoku/core/CellLook.h"

class CellSprite : public tw::Sprite {
public:
    static constexpr int kNotesCell = 10;
    static constexpr int kMarkerTag = 30;
    static constexpr int kMarkerZOrder = 10;

    const CellLook& look() const { return *look_; }

    // false for a given cell of the puzzle, true for every cell the player created.
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    int getNum() const { return num_; }
    void setNum(int num) { num_ = num; }
    int getRow() const { return row_; }
    void setRow(int row) { row_ = row; }
    int getCol() const { return col_; }
    void setCol(int col) { col_ = col; }
    bool isNotesCell() const { return num_ == kNotesCell; }

    // Adds a same-number marker (tag 30, z-order 10) at the centre; each call adds one more.
    void tipSameNum();

    // Adds the note digit node of `digit` (tag = digit) at its place.
    void addNote(int digit);
    // The first child tagged `digit`, or nullptr.
    tw::Node* findNote(int digit) const;
    // Removes every child tagged `digit`.
    void dropNote(int digit);
    // The tags 1 ... 9 of the children, in child order.
    std::vector<int> noteDigits() const;

    // Where note `digit` sits in a cell of this look whose content height is `height`.
    static tw::Vec2 notePosition(const CellLook& look, int digit, float height);

protected:
    explicit CellSprite(const CellLook& look) : look_(&look) {}

    // A new, automatically released cell of class T; nullptr when its frame is missing.
    template <class T>
    static T* make(int num, bool entered)
    {
        auto* cell = new T();
        const bool shown = cell->show(num, entered);
        return tw::createAutoreleased(cell, shown);
    }

private:
    bool show(int num, bool entered);

    const CellLook* look_;
    bool editable_ = false;
    int num_ = 0;
    int row_ = 0;
    int col_ = 0;
};
