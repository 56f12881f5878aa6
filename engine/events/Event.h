#pragma once

#include "engine/core/Ref.h"

namespace tw {

/// Base of the events the dispatcher delivers.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
};

}  // namespace tw
