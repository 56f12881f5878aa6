// The "byRatio" entries of a node: keys that replace the node's own on screens of some shapes.
#include "engine/ui/LayoutReader.h"

#include <string_view>

namespace tw::ui {

namespace {

// An entry's "ratio": [low, high] of numbers.
bool hasRatioRange(const rapidjson::Value& entry)
{
    if (!entry.IsObject()) {
        return false;
    }
    auto range = entry.FindMember("ratio");
    return range != entry.MemberEnd() && range->value.IsArray() && range->value.Size() == 2 &&
           range->value[0].IsNumber() && range->value[1].IsNumber();
}

// The low end is left out and the high end counts, so touching ranges never both match: with [0.5,
// 1] and [1, 2], a ratio of 1 belongs to the first. Call it only after hasRatioRange, because it
// indexes the array without checking it.
bool coversRatio(const rapidjson::Value& entry, float ratio)
{
    const rapidjson::Value& range = entry["ratio"];
    return range[0].GetFloat() < ratio && ratio <= range[1].GetFloat();
}

// Keys that say what the node is, not how it looks.
bool fixedKey(std::string_view key)
{
    return key == "kind" || key == "children" || key == "file" || key == "byRatio";
}

}  // namespace

const rapidjson::Value& LayoutReader::withRatioEntry(const rapidjson::Value& object, const std::string& path,
                                                     rapidjson::Document& merged) const
{
    auto entries = object.FindMember("byRatio");
    if (entries == object.MemberEnd()) {
        return object;
    }
    if (!entries->value.IsArray()) {
        warnAt(path, "\"byRatio\" must be an array of objects with \"ratio\": [low, high]; ignored");
        return object;
    }
    // A 1280 x 720 screen gives 720 / 1280 = 0.5625. A screen without a width counts as 0 instead
    // of dividing by zero.
    const float ratio = _state.screen.width > 0.0f ? _state.screen.height / _state.screen.width : 0.0f;
    for (const rapidjson::Value& entry : entries->value.GetArray()) {
        if (!hasRatioRange(entry)) {
            warnAt(path, "a \"byRatio\" entry must be an object with \"ratio\": [low, high] of numbers; skipped");
        } else if (coversRatio(entry, ratio)) {
            mergeRatioEntry(object, entry, path, merged);
            // The first entry that covers the ratio wins; later ones are neither merged nor
            // checked. The result refers to the caller's document, which has to outlive its use.
            return merged;
        }
    }
    return object;
}

void LayoutReader::mergeRatioEntry(const rapidjson::Value& object, const rapidjson::Value& entry,
                                   const std::string& path, rapidjson::Document& merged) const
{
    // A deep copy, so the changes below leave the parsed file as it was.
    merged.CopyFrom(object, merged.GetAllocator());
    for (const auto& member : entry.GetObject()) {
        const std::string_view key(member.name.GetString(), member.name.GetStringLength());
        if (key == "ratio") {
            continue;
        }
        if (fixedKey(key)) {
            warnAt(path, "a \"byRatio\" entry cannot change \"kind\", \"file\", \"children\" or \"byRatio\"; key ignored");
            continue;
        }
        // RapidJSON assignment moves its source, so the entry's value is copied first, into the
        // allocator that owns the rest of the merged object. A value is replaced whole: an entry's
        // "size" brings both of its numbers.
        rapidjson::Value value(member.value, merged.GetAllocator());
        auto own = merged.FindMember(member.name);
        if (own != merged.MemberEnd()) {
            own->value = value;
        } else {
            merged.AddMember(rapidjson::Value(member.name, merged.GetAllocator()), value, merged.GetAllocator());
        }
    }
}

}  // namespace tw::ui
