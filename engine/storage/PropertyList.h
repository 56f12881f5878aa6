#pragma once
// Standard XML property lists: dict, array, integer (signed 64-bit), real, string, true/false and
// data (base64). Dictionaries keep the file's key order.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace tw {

class PropertyList {
public:
    // Parses a property list; on a fault returns nullopt and sets the reason ("line 3: ...").
    static std::optional<Value> parse(std::string_view xml, std::string* fault = nullptr);
    // Reads a root dictionary; a fault or another root type gives an empty map and a log line that
    // names `source` and the fault.
    static ValueMap parseMap(std::string_view xml, std::string_view source);
    static ValueVector parseVector(std::string_view xml, std::string_view source);

    // The XML text of a property list whose root is the value (null values are left out).
    static std::string serialize(const Value& root);
};

} // namespace tw
