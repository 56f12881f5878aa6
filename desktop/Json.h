#pragma once
// The driver's answers: one JSON object per line, written with rapidjson's streaming writer.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace tw {
class Node;
}

namespace desktop {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

/// `{"ok":true, ...}`: the fields are added through json(), then text() closes the object.
class Answer {
public:
    Answer();
    JsonWriter& json() { return _writer; }
    void key(std::string_view name);
    void string(std::string_view text);
    /// Rounded to 1/10000, so float noise does not reach the answer.
    void number(double value);
    std::string text();

    static std::string failure(std::string_view error);

private:
    rapidjson::StringBuffer _buffer;
    JsonWriter _writer;
};

/// A value read from a property list, as JSON (maps keep their order).
void writeValue(JsonWriter& json, const tw::Value& value);
/// A node as the driver reports it; with `children` its subtree too.
void writeNode(Answer& answer, const tw::Node& node, bool children);

}  // namespace desktop
