/*
 * Null-tolerant helpers for the screen controllers. A lookup that fails is logged once by find()
 * and yields null, and the setters and binders here skip null, so a controller can chain them
 * without tests of its own and a broken layout loses a part of the screen instead of stopping it.
 */
#include "sudoku/screens/LayoutUtil.h"

#include <cstdio>
#include <utility>

#include "app/FocusRing.h"
#include "app/GameUtil.h"
#include "engine/core/Log.h"

void LayoutUtil::logMissing(const tw::Node* root, const char* name)
{
    if (root == nullptr) {
        tw::log("Sudoku layout: \"%s\" is missing (its parent is missing too)", name);
    } else {
        tw::log("Sudoku layout: \"%s\" is missing under \"%s\"", name, root->getName().c_str());
    }
}

void LayoutUtil::onClick(tw::ui::Button* button, std::function<void()> handler)
{
    if (button) {
        button->addClickEventListener([call = std::move(handler)](tw::Ref*) { call(); });
    }
}

void LayoutUtil::setText(tw::ui::TextAtlas* label, const std::string& text)
{
    if (label) {
        label->setString(text);
    }
}

void LayoutUtil::setVisible(tw::Node* node, bool visible)
{
    if (node) {
        node->setVisible(visible);
    }
}

void LayoutUtil::setAvailable(tw::ui::Widget* widget, bool available)
{
    if (widget) {
        widget->setVisible(available);
        widget->setTouchEnabled(available);
    }
}

void LayoutUtil::setButtonFrame(tw::ui::Button* button, const std::string& frame)
{
    if (button) {
        button->loadTextures(frame, frame, frame, tw::ui::TextureResType::PLIST);
    }
}

std::string LayoutUtil::formatTime(int hours, int minutes, int seconds)
{
    // Room for the longest ints: three of 11 characters, two separators and the terminator make
    // 36. The width 02 pads but never cuts, so 100 hours print as "100/00/00".
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", hours, minutes, seconds);
    return text;
}

std::string LayoutUtil::formatSeconds(int seconds)
{
    // 3725 seconds give 1 hour, 62 mod 60 = 2 minutes and 5 seconds: "01/02/05".
    return formatTime(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

FocusRing* LayoutUtil::addFocusRing(tw::Node* holder, tw::Node* root, std::initializer_list<const char*> names, int z)
{
    std::vector<tw::Node*> targets;
    for (const char* name : names) {
        // A missing button is logged by find() and left out; the others keep their order.
        if (auto* button = find<tw::ui::Button>(root, name)) {
            targets.push_back(button);
        }
    }
    return addFocusRing(holder, std::move(targets), z);
}

FocusRing* LayoutUtil::addFocusRing(tw::Node* holder, std::vector<tw::Node*> targets, int z)
{
    if (!holder) {
        return nullptr;
    }
    // Callers may pass lookup results as they are, nulls included.
    std::erase(targets, nullptr);
    FocusRing* ring = FocusRing::create(std::move(targets));
    holder->addChild(ring, z);
    return ring;
}

float LayoutUtil::shownPanelX()
{
    if (GameUtil::isPhone()) {
        return 0.0f;
    }
    return GameUtil::isPad() ? -125.0f : -80.0f;
}
