#pragma once
// The driver's node paths: names separated by '/', "#N" for tag N. The first step is searched
// depth-first from the root (the root included), each further step among the descendants of the
// node found so far; the first match in draw order wins.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class Node;
}

namespace desktop {

struct PathStep {
    bool byTag = false;
    int tag = 0;
    std::string name;
    bool operator==(const PathStep&) const = default;
};
using NodePath = std::vector<PathStep>;

/// nullopt with the reason in `error` for an empty path, an empty step or a bad tag.
std::optional<NodePath> parseNodePath(std::string_view text, std::string& error);
/// The node the path names under `root`, or nullptr.
tw::Node* findNode(tw::Node* root, const NodePath& path);
/// The path as it was written ("a/#3/b").
std::string describe(const NodePath& path);

}  // namespace desktop
