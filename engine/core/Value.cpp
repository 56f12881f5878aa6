// Value: construction, copies and the conversions between its types.
#include "engine/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tw {

// ValueMap::at returns a reference to this for an absent key.
const Value Value::Null;

namespace {

// The const container accessors return references, so a value of another type needs these
// long-lived empties to refer to.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Truncates toward zero (-2.7 gives -2) and saturates out-of-range input, since a plain cast would
// be undefined there.
std::int64_t clampToInt64(double d) {
    // NaN would fail both range checks below and reach the cast.
    if (std::isnan(d)) {
        return 0;
    }
    // 2^63 is exactly representable; anything at or beyond it saturates instead of overflowing.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strictly less, because -2^63 itself fits in 64 bits.
    if (d < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(d);
}

// Where the number of a string begins: after leading blanks and a '+' sign.
const char* numberStart(const std::string& s) {
    const char* first = s.data();
    const char* last = first + s.size();
    while (first != last && (*first == ' ' || *first == '\t')) {
        ++first;
    }
    // std::from_chars accepts a minus sign but not a plus, so the plus is skipped here.
    if (first != last && *first == '+') {
        ++first;
    }
    return first;
}

// Reads the leading number of a string as a double ("12.5px" -> 12.5); 0 when there is none.
double parseDouble(const std::string& s) {
    double d = 0;
    const auto result = std::from_chars(numberStart(s), s.data() + s.size(), d);
    // A number too large for a double also reports an error and gives 0.
    return result.ec == std::errc() ? d : 0.0;
}

// Tries a whole integer first, which keeps digits a double would lose above 2^53. A stop at '.',
// 'e' or 'E', or an integer overflow, falls back to the double reader: "12px" gives 12 directly,
// "1e3" gives 1000 and "1.9" gives 1 through the fallback, and "9223372036854775808" saturates to
// the 64-bit maximum.
std::int64_t parseInt(const std::string& s) {
    const char* last = s.data() + s.size();
    std::int64_t i = 0;
    const auto result = std::from_chars(numberStart(s), last, i);
    if (result.ec == std::errc() && (result.ptr == last || (*result.ptr != '.' && *result.ptr != 'e' && *result.ptr != 'E'))) {
        return i;
    }
    return clampToInt64(parseDouble(s));
}

// Gives the shortest text that reads back as the same double, so 1.0 becomes "1". The longest such
// text has 24 characters, which fits the buffer.
std::string formatDouble(double d) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

// The first dereference reaches the unique_ptr inside the variant and the second the container, so
// a held pointer must not be null.
template <class Container, class Payload>
const Container& heldContainer(const Payload& payload, const Container& empty) {
    const auto* p = std::get_if<std::unique_ptr<Container>>(&payload);
    return p ? **p : empty;
}

// A mutable access turns a value of another type into an empty container, so callers can fill it.
template <class Container, class Payload>
Container& containerToFill(Payload& payload) {
    if (!std::holds_alternative<std::unique_ptr<Container>>(payload)) {
        // The previous content is destroyed here: asking a non-const string value for its vector
        // loses the string.
        payload = std::make_unique<Container>();
    }
    return *std::get<std::unique_ptr<Container>>(payload);
}

} // namespace

Value::Value(bool v) : payload_(v) {}
Value::Value(int v) : payload_(std::int64_t{v}) {}
Value::Value(unsigned v) : payload_(std::int64_t{v}) {}
Value::Value(long v) : payload_(std::int64_t{v}) {}
Value::Value(long long v) : payload_(std::int64_t{v}) {}
Value::Value(unsigned long v) : payload_(static_cast<std::int64_t>(v)) {}
// Input above the signed maximum wraps: 2^64 - 1 is stored as -1.
Value::Value(unsigned long long v) : payload_(static_cast<std::int64_t>(v)) {}
// Widening keeps the float's rounding, so 0.1f reads back as 0.10000000149011612.
Value::Value(float v) : payload_(double{v}) {}
Value::Value(double v) : payload_(v) {}
// Without this overload a string literal would convert to bool. A null pointer becomes an empty
// string, not a null value.
Value::Value(const char* v) : payload_(std::string(v ? v : "")) {}
Value::Value(std::string v) : payload_(std::move(v)) {}
Value::Value(std::string_view v) : payload_(std::string(v)) {}
Value::Value(ValueVector v) : payload_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : payload_(std::make_unique<ValueMap>(std::move(v))) {}

// The payload starts as null, which gives the assignment a valid value to replace.
Value::Value(const Value& other) {
    *this = other;
}

// The moves and the destructor are defaulted here because unique_ptr needs the complete ValueMap
// type, which is only declared where Value is defined.
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

// Makes a deep copy: cloning a container copies its items, which come back through this operator
// for nested values. If a copy throws, the old payload is still intact.
Value& Value::operator=(const Value& other) {
    if (this == &other) {
        return *this;
    }
    // Copy first: `other` may live inside this value's own container.
    Payload copy = std::visit(
        [](const auto& p) -> Payload {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, std::unique_ptr<ValueVector>>) {
                return std::make_unique<ValueVector>(*p);
            } else if constexpr (std::is_same_v<T, std::unique_ptr<ValueMap>>) {
                return std::make_unique<ValueMap>(*p);
            } else {
                return p;
            }
        },
        other.payload_);
    payload_ = std::move(copy);
    return *this;
}

bool Value::asBool() const {
    // getType casts the variant index, so each std::get matches its case only while the Type
    // enumerators and the Payload alternatives keep the same order.
    switch (getType()) {
    case Type::BOOLEAN:
        return std::get<bool>(payload_);
    case Type::INTEGER:
        return std::get<std::int64_t>(payload_) != 0;
    case Type::DOUBLE:
        return std::get<double>(payload_) != 0.0;
    case Type::STRING: {
        const std::string& s = std::get<std::string>(payload_);
        // The text is compared, not parsed: "0.0" is true here although asDouble gives 0 for it.
        return !(s.empty() || s == "0" || s == "false");
    }
    default:
        return false;
    }
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
    case Type::BOOLEAN:
        return std::get<bool>(payload_) ? 1 : 0;
    case Type::INTEGER:
        return std::get<std::int64_t>(payload_);
    case Type::DOUBLE:
        return clampToInt64(std::get<double>(payload_));
    case Type::STRING: {
        const std::string& s = std::get<std::string>(payload_);
        // "false" needs no case of its own, since it holds no number and parses to 0.
        return s == "true" ? 1 : parseInt(s);
    }
    default:
        return 0;
    }
}

// Saturates instead of cutting off high bits: 3000000000 gives 2147483647 where int has 32 bits.
int Value::asInt() const {
    const std::int64_t i = asInt64();
    return static_cast<int>(std::clamp<std::int64_t>(i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::DOUBLE:
        return std::get<double>(payload_);
    case Type::INTEGER:
        return static_cast<double>(std::get<std::int64_t>(payload_));
    // Strings are parsed directly, as going through asInt64 would drop the fraction.
    case Type::STRING: {
        const std::string& s = std::get<std::string>(payload_);
        return s == "true" ? 1.0 : parseDouble(s);
    }
    // Booleans become 1 or 0 through asInt64; null and containers become 0.
    default:
        return static_cast<double>(asInt64());
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::STRING:
        return std::get<std::string>(payload_);
    case Type::BOOLEAN:
        return std::get<bool>(payload_) ? "true" : "false";
    case Type::INTEGER:
        return std::to_string(std::get<std::int64_t>(payload_));
    case Type::DOUBLE:
        return formatDouble(std::get<double>(payload_));
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const {
    return heldContainer<ValueVector>(payload_, kEmptyVector);
}

// Overload choice follows constness, not intent: even a read through a non-const Value lands here
// and may replace its content. Read through a const reference to avoid that.
ValueVector& Value::asValueVector() {
    return containerToFill<ValueVector>(payload_);
}

const ValueMap& Value::asValueMap() const {
    return heldContainer<ValueMap>(payload_, kEmptyMap);
}

ValueMap& Value::asValueMap() {
    return containerToFill<ValueMap>(payload_);
}

bool Value::operator==(const Value& other) const {
    if (getType() != other.getType()) {
        return false;
    }
    switch (getType()) {
    // Containers are compared by content, because comparing the payloads would compare the
    // unique_ptr addresses.
    case Type::VECTOR:
        return asValueVector() == other.asValueVector();
    case Type::MAP:
        return asValueMap() == other.asValueMap();
    default:
        return payload_ == other.payload_;
    }
}

} // namespace tw
