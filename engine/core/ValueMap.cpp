// The insertion-ordered map of Value (declared in Value.h).
#include "engine/core/Value.h"

#include <algorithm>
#include <iterator>

namespace tw {

namespace {

// The predicate holds only a view, so the key's characters must outlive the search.
auto hasKey(std::string_view key) {
    return [key](const ValueMap::value_type& item) { return item.first == key; };
}

} // namespace

// Goes through set, so a repeated key keeps its first position and takes the last value: a:1, b:2,
// a:3 becomes a:3, b:2.
ValueMap::ValueMap(std::initializer_list<value_type> items) {
    for (const auto& [key, value] : items) {
        set(key, value);
    }
}

ValueMap::iterator ValueMap::find(std::string_view key) {
    return std::find_if(items_.begin(), items_.end(), hasKey(key));
}

ValueMap::const_iterator ValueMap::find(std::string_view key) const {
    return std::find_if(items_.begin(), items_.end(), hasKey(key));
}

// The returned reference points into the vector, so adding another key may invalidate it.
Value& ValueMap::operator[](std::string_view key) {
    auto it = find(key);
    if (it != items_.end()) {
        return it->second;
    }
    return items_.emplace_back(std::string(key), Value()).second;
}

const Value& ValueMap::at(std::string_view key) const {
    auto it = find(key);
    return it != items_.end() ? it->second : Value::Null;
}

// For an existing key the iterator points at the entry already there and the passed value is
// dropped.
std::pair<ValueMap::iterator, bool> ValueMap::insert(std::string key, Value value) {
    auto it = find(key);
    if (it != items_.end()) {
        return {it, false};
    }
    items_.emplace_back(std::move(key), std::move(value));
    return {std::prev(items_.end()), true};
}

void ValueMap::set(std::string key, Value value) {
    auto it = find(key);
    if (it != items_.end()) {
        it->second = std::move(value);
    } else {
        items_.emplace_back(std::move(key), std::move(value));
    }
}

std::size_t ValueMap::erase(std::string_view key) {
    auto it = find(key);
    if (it == items_.end()) {
        return 0;
    }
    // Later items shift down one place, which keeps their order but invalidates iterators from
    // here on.
    items_.erase(it);
    return 1;
}

// Keys are unique within a map, so equal sizes plus a match for each key here prove that the other
// map has no extra keys.
bool ValueMap::operator==(const ValueMap& other) const {
    if (size() != other.size()) {
        return false;
    }
    return std::all_of(items_.begin(), items_.end(), [&other](const value_type& item) {
        auto it = other.find(item.first);
        return it != other.end() && it->second == item.second;
    });
}

} // namespace tw
