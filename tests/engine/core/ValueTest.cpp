/*
 * Checks how a variant value converts, compares, copies and prints, and how its ordered map keeps
 * and finds entries. The conversions sit in one table whose rows go through four accessors; the
 * other tests cover limits, nested containers and access to a container the value does not hold.
 */
#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <limits>

namespace tw {
namespace {

struct Conversion {
    const char* name;
    Value value;
    std::int64_t asInt64;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(Value, ConvertsBetweenTypes) {
    const double big = 1e300;
    // Strings have their own rule for bool: "abc" is true though its number is 0, while "false",
    // "0" and "" are false. A number is read from the front of a string, so "12px" gives 12. 1e300
    // is held at the int64 maximum, since a plain cast out of range is undefined.
    const Conversion cases[] = {
        {"null", Value(), 0, 0.0, false, ""},
        {"true", Value(true), 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0.0, false, "false"},
        {"negative int", Value(-42), -42, -42.0, true, "-42"},
        {"int64 max", Value(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max(),
         9223372036854775807.0, true, "9223372036854775807"},
        {"double truncates", Value(2.75), 2, 2.75, true, "2.75"},
        {"negative double", Value(-2.75), -2, -2.75, true, "-2.75"},
        {"huge double saturates", Value(big), std::numeric_limits<std::int64_t>::max(), big, true, "1e+300"},
        {"zero double", Value(0.0), 0, 0.0, false, "0"},
        {"numeric string", Value("17"), 17, 17.0, true, "17"},
        {"string with sign", Value("+5"), 5, 5.0, true, "+5"},
        {"decimal string", Value("3.5"), 3, 3.5, true, "3.5"},
        {"string with unit", Value("12px"), 12, 12.0, true, "12px"},
        {"word", Value("abc"), 0, 0.0, true, "abc"},
        {"string false", Value("false"), 0, 0.0, false, "false"},
        {"string zero", Value("0"), 0, 0.0, false, "0"},
        {"string true", Value("true"), 1, 1.0, true, "true"},
        {"empty string", Value(""), 0, 0.0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt64(), c.asInt64);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, AsIntClampsToIntRange) {
    // 1 << 40 fits an int64 but not a 32-bit int, so it comes back as the nearest limit; NaN has
    // no nearest limit and gives 0.
    EXPECT_EQ(Value(std::int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-(std::int64_t{1} << 40)).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).asInt(), 0);
}

TEST(Value, DoubleToStringRoundTrips) {
    // 1.0 / 3.0 needs many digits to come back exactly, and 5e-324 is the smallest positive
    // double, which must not turn into 0.
    for (double d : {0.1, 1.0 / 3.0, -123456.789, 5e-324}) {
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d) << d;
    }
}

TEST(Value, EqualityComparesTypeAndContents) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value(1), Value("a")}));
    EXPECT_NE(Value(ValueVector{Value(1), Value("a")}), Value(ValueVector{Value("a"), Value(1)}));
    // Maps are equal whatever their order.
    EXPECT_EQ(Value(ValueMap{{"a", Value(1)}, {"b", Value(2)}}), Value(ValueMap{{"b", Value(2)}, {"a", Value(1)}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(1)}}), Value(ValueMap{{"a", Value(2)}}));
}

TEST(Value, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1)})}});
    Value copy = original;
    // The change is made in a nested list, so a copy that shared its inner containers would show
    // as size 2 in the original.
    copy.asValueMap()["list"].asValueVector().push_back(Value(2));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(Value, AssigningOwnChildKeepsTheChild) {
    Value v(ValueMap{{"child", Value(ValueVector{Value("x"), Value(7)})}});
    // The right side lives inside the map that the assignment replaces, so it has to be taken out
    // before the old contents are freed.
    v = v.asValueMap().at("child");
    ASSERT_EQ(v.getType(), Value::Type::VECTOR);
    EXPECT_EQ(v, Value(ValueVector{Value("x"), Value(7)}));
}

TEST(Value, ContainerAccessOfOtherTypesIsEmpty) {
    const Value number(3);
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(number.asValueMap().empty());
    // The mutable accessor turns a null value into a map ready for writing, while the const ones
    // above leave the number as it is.
    Value filled;
    filled.asValueMap()["k"] = Value(1);
    EXPECT_EQ(filled.getType(), Value::Type::MAP);
}

TEST(Value, DescriptionIsReadable) {
    const Value v(ValueMap{{"a", Value(1)}, {"b", Value(ValueVector{Value(true), Value("x\"y")})}, {"c", Value()}});
    EXPECT_EQ(v.getDescription(), R"({"a": 1, "b": [true, "x\"y"], "c": null})");
}

TEST(ValueMap, KeepsInsertionOrder) {
    ValueMap map;
    // These keys are in no sorted order (r8c0 comes before r0c0), so a map that sorts them would
    // fail.
    for (const char* key : {"r8c0", "r0c0", "r4c4", "b", "a"}) {
        map[key] = Value(key);
    }
    map.set("r0c0", Value(5)); // replacing keeps the position
    map.erase("r4c4");
    map["z"] = Value(1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"r8c0", "r0c0", "b", "a", "z"}));
    EXPECT_EQ(map.at("r0c0"), Value(5));
}

TEST(ValueMap, LookupAndInsert) {
    ValueMap map{{"a", Value(1)}};
    EXPECT_TRUE(map.contains("a"));
    EXPECT_EQ(map.count("b"), 0u);
    EXPECT_TRUE(map.at("missing").isNull());
    EXPECT_FALSE(map.contains("missing")); // at() does not insert
    // insert leaves an existing entry alone and reports false in second, unlike set(), which
    // replaces the value.
    EXPECT_FALSE(map.insert("a", Value(2)).second);
    EXPECT_EQ(map.at("a"), Value(1));
    EXPECT_TRUE(map.insert("b", Value(2)).second);
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    EXPECT_EQ(map.size(), 1u);
}

} // namespace
} // namespace tw
