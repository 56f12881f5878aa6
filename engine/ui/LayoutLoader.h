#pragma once

#include <string>
#include <string_view>

#include "engine/core/Size.h"
#include "engine/scene/Node.h"

namespace tw::ui {

/// Builds node trees from layout files (our JSON layout format, docs/layout-format.md).
///
/// A file that is missing or not a layout gives one log line naming it and the fault (with the
/// line and column of a JSON syntax error) and a nullptr. A node of an unknown kind gives a log
/// line and is left out with its children; a property that is unknown, does not apply to the
/// node's kind or holds a bad value gives a log line and keeps its default. Positions and sizes
/// given in percent are taken of the parent's size when the file is loaded; the root's parent
/// size is the design size (or the one passed in).
class LayoutLoader {
public:
    /// Finds `fileName` through the search paths. The root comes released to the automatic pool.
    static Node* createNode(const std::string& fileName);
    static Node* createNode(const std::string& fileName, const Size& parentSize);
    /// Builds from text; `nameForMessages` names the source in log lines. Nested layout files
    /// are still found through the search paths.
    static Node* createNodeFromString(std::string_view json, const std::string& nameForMessages);
    static Node* createNodeFromString(std::string_view json, const std::string& nameForMessages,
                                      const Size& parentSize);
};

}  // namespace tw::ui
