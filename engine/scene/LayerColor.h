#pragma once

#include "engine/core/Color4B.h"
#include "engine/scene/Layer.h"

namespace tw {

/// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    /// Transparent black, full screen.
    static LayerColor* create();
    /// Full screen.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    std::string getKind() const override { return "LayerColor"; }
    void draw(DrawList& list, const AffineTransform& nodeToWorld, const Color4B& displayed) override;

protected:
    LayerColor(const Color4B& color, float width, float height);
};

}  // namespace tw
