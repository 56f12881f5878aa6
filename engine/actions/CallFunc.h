#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace tw {

/// Calls a function (inside sequences: in the frame its time is reached).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}
    std::function<void()> _function;
};

}  // namespace tw
