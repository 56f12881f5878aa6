#pragma once

#include "engine/actions/ActionInstant.h"

namespace tw {

/// Removes the node from its parent (the node stays alive until the action's step returns).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    bool _cleanup;
};

}  // namespace tw
