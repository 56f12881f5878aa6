// The one-line form of a Value for logs and the driver.
#include "engine/core/Value.h"

namespace tw {

namespace {

// Escapes only quotes and backslashes, so a"b is written as "a\"b"; a line break in the text
// passes through unchanged.
void quote(const std::string& s, std::string& out) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}

// Writes the items between the brackets, ", " between them.
template <class Items, class DescribeItem>
void describeItems(const Items& items, char open, char close, std::string& out, DescribeItem&& describeItem) {
    out += open;
    // Empty before the first item and ", " afterwards, so there is no trailing separator and an
    // empty container gives just its brackets.
    const char* separator = "";
    for (const auto& item : items) {
        out += separator;
        describeItem(item);
        separator = ", ";
    }
    out += close;
}

// Recurses through containers, appending to one shared string. Map keys are quoted like strings,
// giving for example {"a": 1, "b": [true, "x"]}.
void describe(const Value& v, std::string& out) {
    switch (v.getType()) {
    case Value::Type::STRING:
        quote(v.asString(), out);
        return;
    case Value::Type::NONE:
        out += "null";
        return;
    case Value::Type::VECTOR:
        describeItems(v.asValueVector(), '[', ']', out, [&out](const Value& item) { describe(item, out); });
        return;
    case Value::Type::MAP:
        describeItems(v.asValueMap(), '{', '}', out, [&out](const ValueMap::value_type& item) {
            quote(item.first, out);
            out += ": ";
            describe(item.second, out);
        });
        return;
    // Booleans and numbers go out unquoted, which tells the number 1 from the string "1"; the
    // double 1.0 also prints as 1.
    default:
        out += v.asString();
        return;
    }
}

} // namespace

std::string Value::getDescription() const {
    std::string out;
    describe(*this, out);
    return out;
}

} // namespace tw
