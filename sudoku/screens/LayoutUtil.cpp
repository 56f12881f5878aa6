#include "sudoku/screens/LayoutUtil.h"

#include <cstdio>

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
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", hours, minutes, seconds);
    return text;
}

std::string LayoutUtil::formatSeconds(int seconds)
{
    return formatTime(seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

float LayoutUtil::shownPanelX()
{
    if (GameUtil::isPhone()) {
        return 0.0f;
    }
    return GameUtil::isPad() ? -125.0f : -80.0f;
}
