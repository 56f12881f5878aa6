#pragma once
// Internal to tw_ui: typed, checked access to the keys of one node object of a layout file.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/Color3B.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace tw::ui {

/// Reads the keys of one node. Every getter returns nothing when the key is absent; a key that
/// holds a bad value gives a log line naming the file, the node's path and the key, and also
/// returns nothing, so the caller keeps its default. Keys that no getter asked for are reported
/// by reportUnused.
class NodeProperties {
public:
    NodeProperties(const rapidjson::Value& object, const std::string& fileName, std::string path);

    const std::string& path() const { return _path; }
    bool has(std::string_view key) const;
    /// The raw value (marks the key as used).
    const rapidjson::Value* find(std::string_view key);

    std::optional<std::string> string(std::string_view key);
    std::optional<bool> boolean(std::string_view key);
    std::optional<int> integer(std::string_view key, int min, int max);
    std::optional<float> number(std::string_view key, float min, float max);
    /// [x, y] of plain numbers.
    std::optional<Vec2> pair(std::string_view key);
    /// One number for both axes, or [x, y].
    std::optional<Vec2> scale(std::string_view key);
    /// [x, y] whose items are numbers or percent of `parent` ("50%", "100%-20", "25%+8").
    std::optional<Vec2> relativePair(std::string_view key, const Size& parent);
    /// "#RRGGBB".
    std::optional<Color3B> color(std::string_view key);
    /// One of the names of `choices`, mapped to its value.
    template <class T>
    std::optional<T> choice(std::string_view key, std::initializer_list<std::pair<std::string_view, T>> choices);

    /// Who asks for a resource named by the key: asked by "<file>" at <path> ("<key>").
    std::string askedBy(std::string_view key) const;
    /// One log line: LayoutLoader: "<file>" at <path>: <message>.
    void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void reportUnused(std::string_view kind);

private:
    void badValue(std::string_view key, const char* expected);
    bool relativeItem(const rapidjson::Value& item, float parentLength, float& out) const;

    const rapidjson::Value& _object;
    const std::string& _fileName;
    std::string _path;
    std::vector<std::string_view> _used;
};

template <class T>
std::optional<T> NodeProperties::choice(std::string_view key,
                                        std::initializer_list<std::pair<std::string_view, T>> choices)
{
    std::optional<std::string> name = string(key);
    if (!name) {
        return std::nullopt;
    }
    for (const auto& [choiceName, value] : choices) {
        if (*name == choiceName) {
            return value;
        }
    }
    std::string expected;
    for (const auto& entry : choices) {
        expected += (expected.empty() ? "\"" : ", \"") + std::string(entry.first) + "\"";
    }
    warn("\"%.*s\" must be one of %s, not \"%s\"; ignored", static_cast<int>(key.size()), key.data(),
         expected.c_str(), name->c_str());
    return std::nullopt;
}

}  // namespace tw::ui
