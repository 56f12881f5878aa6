#pragma once

#include "engine/actions/FadeTo.h"

namespace tw {

/// Fades to full opacity (from wherever the node is).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace tw
