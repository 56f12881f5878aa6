/*
 * Declares an instant action without parameters that switches a node's visibility off.
 */
#pragma once

#include "engine/actions/ActionInstant.h"

namespace tw {

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    // Returns the base type because the opposite action, a Show, is not a Hide.
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Hide() = default;
};

}  // namespace tw
