#pragma once

#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

/// Lookups in a tree of nodes. `Node::getChildByName` looks at direct children only; these
/// search depth-first, the root itself first, children in draw order.
class Helper {
public:
    /// The first node named `name`, or nullptr.
    static Node* seekNodeByName(Node* root, const std::string& name);
    /// The first widget named `name` (nodes that are not widgets are passed over), or nullptr.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    /// The first widget with the tag, or nullptr.
    static Widget* seekWidgetByTag(Node* root, int tag);
    template <class T>
    static T* seekByName(Node* root, const std::string& name)
    {
        return dynamic_cast<T*>(seekNodeByName(root, name));
    }

    /// The text a node shows: labels, character-atlas labels, text widgets and button titles
    /// (nothing for other nodes). The driver's dump reports it.
    static std::optional<std::string> textOf(const Node* node);
    /// The image or frame name a node shows: sprites, buttons (the current state's image), image
    /// views, loading bars and panel backgrounds (nothing for other nodes).
    static std::optional<std::string> imageOf(const Node* node);
};

}  // namespace tw::ui
