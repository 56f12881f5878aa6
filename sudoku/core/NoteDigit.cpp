/*
 * Loads a fresh layout node per call and sets its tag and label from the same digit, so both
 * agree.
 */
#include "sudoku/core/NoteDigit.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

tw::Node* NoteDigit::create(int digit)
{
    tw::Node* node = tw::ui::LayoutLoader::createNode(kLayoutFile);
    if (node == nullptr) {
        return nullptr;
    }
    // The cast gives nullptr for a missing child as well as for one of another type.
    auto* label = dynamic_cast<tw::ui::TextAtlas*>(node->getChildByName(kLabelName));
    if (label == nullptr) {
        tw::log("NoteDigit: %s has no text-atlas label \"%s\"", kLayoutFile, kLabelName);
        return nullptr;
    }
    node->setTag(digit);
    label->setString(std::to_string(digit));
    return node;
}
