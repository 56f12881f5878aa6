#pragma once

#include "engine/actions/ActionInstant.h"

namespace tw {

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Show() = default;
};

}  // namespace tw
