#pragma once

#include "engine/scene/Node.h"

namespace tw {

/// The root of what the director shows; sized to the design area.
class Scene : public Node {
public:
    static Scene* create();
    std::string getKind() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace tw
