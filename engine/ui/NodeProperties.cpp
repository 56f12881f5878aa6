/*
 * Reads typed values out of one JSON object and turns bad input into log lines instead of
 * failures. Each getter looks its key up through find, which records it as used, then checks the
 * type and range and returns nothing if the value is absent or bad. Text such as "50%-10" is
 * resolved against a parent length by the helpers at the top. Once the getters have run,
 * reportUnused compares the object's keys with the recorded ones and logs the rest, so it has to
 * come last.
 */
#include "engine/ui/NodeProperties.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"

namespace tw::ui {

namespace {
constexpr float kLargest = std::numeric_limits<float>::max();

// Strips spaces only; a tab or line break stays and makes the number invalid.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// A whole decimal number, nothing before or after it.
bool parseNumber(std::string_view text, float& out)
{
    text = trim(text);
    // std::from_chars does not accept a leading plus sign, so it is dropped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    // Requiring the parser to stop at the end refuses trailing text such as "5px". "inf" and "nan"
    // do parse, and are refused by isfinite.
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(out);
}

// "P%", "P%+N" or "P%-N" of `parentLength`.
bool parsePercent(std::string_view text, float parentLength, float& out)
{
    // With a parent length of 200, "50%" gives 100 and "50%+10" gives 110. Text without a percent
    // sign is refused, even a plain "50".
    std::size_t percentSign = text.find('%');
    float percent = 0.0f;
    if (percentSign == std::string_view::npos || !parseNumber(text.substr(0, percentSign), percent)) {
        return false;
    }
    std::string_view rest = trim(text.substr(percentSign + 1));
    float offset = 0.0f;
    if (!rest.empty()) {
        // An offset needs its sign, so "50%10" is refused. The sign is taken off before parsing
        // and applied afterwards, which allows spaces around it: "100% - 20" works like "100%-20".
        if ((rest.front() != '+' && rest.front() != '-') || !parseNumber(rest.substr(1), offset)) {
            return false;
        }
        offset = rest.front() == '-' ? -offset : offset;
    }
    out = percent / 100.0f * parentLength + offset;
    // Two finite parts can still overflow when multiplied or added, so the result is checked
    // again.
    return std::isfinite(out);
}

bool finiteFloat(const rapidjson::Value& value, float& out)
{
    if (!value.IsNumber()) {
        return false;
    }
    double number = value.GetDouble();
    // The range is checked while the value is still a double; 1e300 is finite there but does not
    // fit a float.
    if (!std::isfinite(number) || std::fabs(number) > kLargest) {
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

// [x, y] of two finite numbers.
bool finitePair(const rapidjson::Value& value, Vec2& out)
{
    return value.IsArray() && value.Size() == 2 && finiteFloat(value[0], out.x) && finiteFloat(value[1], out.y);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

NodeProperties::NodeProperties(const rapidjson::Value& object, const std::string& fileName, std::string path)
    : _object(object), _fileName(fileName), _path(std::move(path))
{
}

// Unlike find, this does not mark the key as used, so asking whether a key is there does not hide
// it from reportUnused.
bool NodeProperties::has(std::string_view key) const
{
    return _object.HasMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
}

const rapidjson::Value* NodeProperties::find(std::string_view key)
{
    // The key is wrapped with its length and without a copy, since a string_view need not end in a
    // null character.
    auto member = _object.FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
    if (member == _object.MemberEnd()) {
        return nullptr;
    }
    // Recorded before the value is checked, so a key with a bad value gets one log line and not a
    // second one as unknown.
    _used.push_back(key);
    return &member->value;
}

std::string NodeProperties::askedBy(std::string_view key) const
{
    return "asked by \"" + _fileName + "\" at " + _path + " (\"" + std::string(key) + "\")";
}

void NodeProperties::warn(const char* format, ...)
{
    char message[512];
    va_list args;
    va_start(args, format);
    // A message longer than 511 characters is cut. The file name and path are added afterwards, so
    // they do not use up this space.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("LayoutLoader: \"%s\" at %s: %s", _fileName.c_str(), _path.c_str(), message);
}

void NodeProperties::badValue(std::string_view key, const char* expected)
{
    warn("\"%.*s\" must be %s; ignored", static_cast<int>(key.size()), key.data(), expected);
}

std::optional<std::string> NodeProperties::string(std::string_view key)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->IsString()) {
        badValue(key, "a string");
        return std::nullopt;
    }
    return std::string(value->GetString(), value->GetStringLength());
}

std::optional<bool> NodeProperties::boolean(std::string_view key)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->IsBool()) {
        badValue(key, "true or false");
        return std::nullopt;
    }
    return value->GetBool();
}

std::optional<int> NodeProperties::integer(std::string_view key, int min, int max)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    // The comparison is made in 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping. A number written as 5.0 is not an integer to RapidJSON and is refused too.
    if (!value->IsInt64() || value->GetInt64() < min || value->GetInt64() > max) {
        char expected[96];
        std::snprintf(expected, sizeof expected, "an integer from %d to %d", min, max);
        badValue(key, expected);
        return std::nullopt;
    }
    return static_cast<int>(value->GetInt64());
}

std::optional<float> NodeProperties::number(std::string_view key, float min, float max)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    float number = 0.0f;
    if (!finiteFloat(*value, number) || number < min || number > max) {
        // When the bounds span the whole float range, printing them would tell the reader nothing,
        // so the message just asks for a number.
        if (min <= -kLargest && max >= kLargest) {
            badValue(key, "a number");
        } else {
            char expected[96];
            std::snprintf(expected, sizeof expected, "a number from %g to %g", static_cast<double>(min),
                          static_cast<double>(max));
            badValue(key, expected);
        }
        return std::nullopt;
    }
    return number;
}

std::optional<Vec2> NodeProperties::pair(std::string_view key)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    Vec2 result;
    if (!finitePair(*value, result)) {
        badValue(key, "[x, y] of two numbers");
        return std::nullopt;
    }
    return result;
}

std::optional<Vec2> NodeProperties::scale(std::string_view key)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    float uniform = 0.0f;
    // A single number is tried first and used for both axes: 2 gives (2, 2). Only when that fails
    // is the value read as a pair.
    if (finiteFloat(*value, uniform)) {
        return Vec2(uniform, uniform);
    }
    Vec2 result;
    if (!finitePair(*value, result)) {
        badValue(key, "a number or [x, y] of two numbers");
        return std::nullopt;
    }
    return result;
}

bool NodeProperties::relativeItem(const rapidjson::Value& item, float parentLength, float& out) const
{
    // A string has to be a percentage; a JSON number is taken as an absolute length and ignores
    // the parent.
    if (item.IsString()) {
        return parsePercent(std::string_view(item.GetString(), item.GetStringLength()), parentLength, out);
    }
    return finiteFloat(item, out);
}

std::optional<Vec2> NodeProperties::relativePair(std::string_view key, const Size& parent)
{
    const rapidjson::Value* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    Vec2 result;
    // The array and its size are checked before it is indexed. The first item is relative to the
    // parent's width and the second to its height, so in a 400 x 300 parent ["50%", "100%-20"]
    // gives (200, 280).
    if (!value->IsArray() || value->Size() != 2 || !relativeItem((*value)[0], parent.width, result.x) ||
        !relativeItem((*value)[1], parent.height, result.y)) {
        badValue(key, "[x, y] of numbers or percentages such as \"50%\" or \"100%-20\"");
        return std::nullopt;
    }
    return result;
}

std::optional<Color3B> NodeProperties::color(std::string_view key)
{
    // A value that is not a string has been logged by string(), so nothing more is said about it
    // here.
    std::optional<std::string> text = string(key);
    if (!text) {
        return std::nullopt;
    }
    int digits[6] = {};
    // The exact length also guards the loop, which reads characters 1 to 6 only while the text is
    // still valid.
    bool valid = text->size() == 7 && text->front() == '#';
    for (std::size_t i = 0; valid && i < 6; ++i) {
        digits[i] = hexDigit((*text)[i + 1]);
        valid = digits[i] >= 0;
    }
    if (!valid) {
        badValue(key, "a colour \"#RRGGBB\"");
        return std::nullopt;
    }
    // Two hex digits make one channel: "#FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 = 128, then
    // 0.
    auto channel = [&digits](int i) { return static_cast<std::uint8_t>(digits[i] * 16 + digits[i + 1]); };
    return Color3B(channel(0), channel(2), channel(4));
}

void NodeProperties::reportUnused(std::string_view kind)
{
    for (auto member = _object.MemberBegin(); member != _object.MemberEnd(); ++member) {
        std::string_view key(member->name.GetString(), member->name.GetStringLength());
        // Keys are compared exactly, so a misspelled or differently capitalised property is
        // reported.
        if (std::find(_used.begin(), _used.end(), key) == _used.end()) {
            warn("unknown property \"%.*s\" for kind \"%.*s\"; ignored", static_cast<int>(key.size()), key.data(),
                 static_cast<int>(kind.size()), kind.data());
        }
    }
}

}  // namespace tw::ui
