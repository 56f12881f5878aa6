/*
 * Searches node trees by name or tag and reads back the text or image name that a node shows. The
 * searches share one recursive template and differ in the predicate they hand it. The two readers
 * try concrete node types in turn and give nullopt when none fits.
 */
#include "engine/ui/Helper.h"

#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace tw::ui {

namespace {
// Tests a node before its children and stops at the first match, so a parent wins over its
// descendants, and an earlier child's whole subtree wins over a later sibling.
template <class Match>
Node* seek(Node* root, const Match& match)
{
    if (!root) {
        return nullptr;
    }
    if (match(root)) {
        return root;
    }
    for (Node* child : root->getChildren()) {
        if (Node* found = seek(child, match)) {
            return found;
        }
    }
    return nullptr;
}

std::optional<std::string> nonEmpty(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}
}  // namespace

Node* Helper::seekNodeByName(Node* root, const std::string& name)
{
    return seek(root, [&name](const Node* node) { return node->getName() == name; });
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name)
{
    // The static_cast relies on the predicate, which accepts a node only if it is a Widget; a null
    // result stays null. A plain node with the right name does not end the search, and its
    // children are still visited.
    return static_cast<Widget*>(seek(root, [&name](const Node* node) {
        return node->getName() == name && dynamic_cast<const Widget*>(node) != nullptr;
    }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag)
{
    return static_cast<Widget*>(seek(root, [tag](const Node* node) {
        return node->getTag() == tag && dynamic_cast<const Widget*>(node) != nullptr;
    }));
}

std::optional<std::string> Helper::textOf(const Node* node)
{
    if (const auto* label = dynamic_cast<const Label*>(node)) {
        return label->getString();
    }
    if (const auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
        return atlas->getString();
    }
    if (const auto* text = dynamic_cast<const Text*>(node)) {
        return text->getString();
    }
    if (const auto* textAtlas = dynamic_cast<const TextAtlas*>(node)) {
        return textAtlas->getString();
    }
    // A button without a title gives nullopt, whereas the label types above return their string
    // even when it is empty.
    if (const auto* button = dynamic_cast<const Button*>(node)) {
        return nonEmpty(button->getTitleText());
    }
    return std::nullopt;
}

std::optional<std::string> Helper::imageOf(const Node* node)
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        return nonEmpty(sprite->getImageName());
    }
    if (const auto* button = dynamic_cast<const Button*>(node)) {
        return nonEmpty(button->getCurrentTextureName());
    }
    if (const auto* image = dynamic_cast<const ImageView*>(node)) {
        return nonEmpty(image->getImageName());
    }
    if (const auto* bar = dynamic_cast<const LoadingBar*>(node)) {
        return nonEmpty(bar->getImageName());
    }
    if (const auto* panel = dynamic_cast<const Layout*>(node)) {
        return nonEmpty(panel->getBackGroundImageName());
    }
    return std::nullopt;
}

}  // namespace tw::ui
