#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace tw {

class Node;

/// Calls a function with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : _function(std::move(function)) {}
    std::function<void(Node*)> _function;
};

}  // namespace tw
