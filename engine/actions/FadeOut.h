#pragma once

#include "engine/actions/FadeTo.h"

namespace tw {

/// Fades to full transparency (from wherever the node is).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace tw
