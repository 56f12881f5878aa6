#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Color3B.h"

namespace tw {

/// Changes the node's colour to a value; it ends exactly there.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const Color3B& color) : ActionInterval(duration), _end(color) {}
    Color3B _end;
    Color3B _start;
};

}  // namespace tw
