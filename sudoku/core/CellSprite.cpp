/*
 * Draws one board cell and manages its note digits and marker as child nodes. No separate list of
 * notes is kept: the children's tags are the record that the note methods search.
 */
#include "sudoku/core/CellSprite.h"

#include "sudoku/core/NoteDigit.h"

// Returns false when the frame cannot be set; make passes that result on, so no cell without a
// picture is handed out.
bool CellSprite::show(int num, bool entered)
{
    num_ = num;
    return setSpriteFrame(num == kNotesCell ? std::string(look_->notesFrame) : look_->frameOf(num, entered));
}

void CellSprite::tipSameNum()
{
    tw::Sprite* marker = tw::Sprite::createWithSpriteFrameName(look_->markerFrame);
    if (marker == nullptr) {
        return;
    }
    const tw::Size& size = getContentSize();
    marker->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(marker, kMarkerZOrder, kMarkerTag);
}

// For the nine look, digit 5 has k = 4, so column 1 and row 1: x = 12 + 21 = 33 and y = height -
// 15 - 21.
tw::Vec2 CellSprite::notePosition(const CellLook& look, int digit, float height)
{
    const int k = digit - 1;
    return {look.noteX + look.noteStepX * static_cast<float>(k % look.noteColumns),
            height - look.noteTop - look.noteStepY * static_cast<float>(k / look.noteColumns)};
}

void CellSprite::addNote(int digit)
{
    tw::Node* note = NoteDigit::create(digit);
    if (note == nullptr) {
        return;
    }
    note->setScale(look_->noteScale);
    note->setPosition(notePosition(*look_, digit, getContentSize().height));
    addChild(note);
}

tw::Node* CellSprite::findNote(int digit) const
{
    for (tw::Node* child : getChildren()) {
        if (child->getTag() == digit) {
            return child;
        }
    }
    return nullptr;
}

void CellSprite::dropNote(int digit)
{
    // Searches afresh after each removal, since removing changes the child list; duplicates of the
    // digit go too.
    while (tw::Node* note = findNote(digit)) {
        removeChild(note);
    }
}

std::vector<int> CellSprite::noteDigits() const
{
    constexpr int kHighestDigit = 9;
    std::vector<int> digits;
    for (const tw::Node* child : getChildren()) {
        // The range leaves out the same-number marker, whose tag is 30.
        if (child->getTag() >= 1 && child->getTag() <= kHighestDigit) {
            digits.push_back(child->getTag());
        }
    }
    return digits;
}
