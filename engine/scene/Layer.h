#pragma once

#include "engine/scene/Node.h"

namespace tw {

/// A full-screen group of nodes (sized to the design area, positioned by its bottom-left corner).
class Layer : public Node {
public:
    static Layer* create();
    std::string getKind() const override { return "Layer"; }

protected:
    Layer();
};

}  // namespace tw
