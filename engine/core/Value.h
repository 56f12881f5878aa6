#pragma once
// A dynamically typed value as property lists and layout files hold them: null, bool, 64-bit
// integer, double, string, vector or map.
//
// ValueMap keeps its keys in insertion order (a vector of pairs with linear lookup): a property list
// read from a file iterates in the file's order, which saved boards rely on when they are restored.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tw {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(unsigned v);
    Value(long v);
    Value(long long v);
    Value(unsigned long v);
    Value(unsigned long long v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(std::string_view v);
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return static_cast<Type>(payload_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Conversions: numbers convert between each other; a string converts to a number when it reads
    // as one (otherwise 0) and to bool unless it is "", "0" or "false"; containers convert to 0/false
    // and to "". asString of a number gives its shortest decimal form.
    bool asBool() const;
    int asInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // The container accessors return an empty container when the value holds another type.
    const ValueVector& asValueVector() const;
    ValueVector& asValueVector();
    const ValueMap& asValueMap() const;
    ValueMap& asValueMap();

    // A readable one-line form for logs and the driver ("{a: 1, b: [true, "x"]}").
    std::string getDescription() const;

    // Same type and same contents; an integer and a double are different values.
    bool operator==(const Value& other) const;

private:
    // Containers live behind a pointer so that Value is complete where ValueMap holds it.
    using Payload = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;
    Payload payload_;
};

class ValueMap {
public:
    using value_type = std::pair<std::string, Value>;
    using Storage = std::vector<value_type>;
    using iterator = Storage::iterator;
    using const_iterator = Storage::const_iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<value_type> items);

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }
    std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }

    // Inserts a null value at the end when the key is new.
    Value& operator[](std::string_view key);
    // The value of the key, or Value::Null when it is absent.
    const Value& at(std::string_view key) const;

    // Adds at the end when the key is new (returns true), otherwise leaves the map unchanged.
    std::pair<iterator, bool> insert(std::string key, Value value);
    std::pair<iterator, bool> emplace(std::string key, Value value) { return insert(std::move(key), std::move(value)); }
    // Replaces the value of an existing key in place, or adds it at the end.
    void set(std::string key, Value value);
    // Removes the key; returns how many were removed (0 or 1).
    std::size_t erase(std::string_view key);
    iterator erase(const_iterator pos) { return items_.erase(pos); }

    // Same keys with equal values, in any order.
    bool operator==(const ValueMap& other) const;

private:
    Storage items_;
};

} // namespace tw
