#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/core/Vec2.h"

namespace tw {

/// Puts the node at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

private:
    explicit Place(const Vec2& position) : _position(position) {}
    Vec2 _position;
};

}  // namespace tw
