#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace tw {

/// Changes the node's opacity to a value; it ends exactly there.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    std::uint8_t getTargetOpacity() const { return _end; }

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), _end(opacity) {}

private:
    std::uint8_t _end;
    std::uint8_t _start = 255;
};

}  // namespace tw
