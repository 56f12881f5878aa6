/*
 * Turns path text into steps, finds the node they lead to and turns steps back into text.
 * parseNodePath refuses malformed text before any search; findNode then takes the steps in order,
 * each search starting below the node found last. A path that leads nowhere gives nullptr, without
 * an error text.
 */
#include "desktop/NodePath.h"

#include <limits>

#include "desktop/Numbers.h"
#include "engine/scene/Node.h"

namespace desktop {

namespace {

bool matches(const tw::Node& node, const PathStep& step)
{
    return step.byTag ? node.getTag() == step.tag : node.getName() == step.name;
}

// Tests a child before its descendants, and its whole subtree before the next sibling; `node`
// itself is not tested.
tw::Node* searchBelow(const tw::Node& node, const PathStep& step)
{
    for (tw::Node* child : node.getChildren()) {
        if (matches(*child, step)) {
            return child;
        }
        if (tw::Node* found = searchBelow(*child, step)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<NodePath> parseNodePath(std::string_view text, std::string& error)
{
    if (text.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    NodePath path;
    std::size_t start = 0;
    // With `<=` a trailing slash is noticed: "a/" brings start to 2, its size, and the empty part
    // is refused, while "a" brings it to 2, past its size of 1.
    while (start <= text.size()) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, slash - start);
        if (part.empty()) {
            error = "empty name in path \"" + std::string(text) + "\"";
            return std::nullopt;
        }
        PathStep step;
        if (part.front() == '#') {
            const auto tag = parseInteger<int>(part.substr(1), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
            if (!tag) {
                error = "bad tag \"" + std::string(part) + "\" in path";
                return std::nullopt;
            }
            step.byTag = true;
            step.tag = *tag;
        } else {
            step.name = std::string(part);
        }
        path.push_back(std::move(step));
        start = slash + 1;
    }
    return path;
}

tw::Node* findNode(tw::Node* root, const NodePath& path)
{
    if (root == nullptr || path.empty()) {
        return nullptr;
    }
    tw::Node* found = matches(*root, path.front()) ? root : searchBelow(*root, path.front());
    // There is no going back: if the first "a" has no "b" below it, "a/b" gives nullptr even when
    // a later "a" has one.
    for (std::size_t i = 1; found != nullptr && i < path.size(); ++i) {
        found = searchBelow(*found, path[i]);
    }
    return found;
}

std::string describe(const NodePath& path)
{
    std::string text;
    for (const PathStep& step : path) {
        if (!text.empty()) {
            text += '/';
        }
        text += step.byTag ? '#' + std::to_string(step.tag) : step.name;
    }
    return text;
}

}  // namespace desktop
