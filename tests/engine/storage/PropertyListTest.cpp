/*
 * Checks that values survive being written as an XML property list and read back, that
 * hand-written lists are understood, and that malformed ones read as empty. The round trips pair
 * PropertyList::serialize with parse, which returns an optional and can fill in a fault text. The
 * malformed cases go through parseMap, parseVector or FileUtils, which give an empty container and
 * leave the fault in the log. Tests that count log lines clear the capture first, since it is
 * shared.
 */
#include "engine/storage/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/storage/TempFolder.h"

namespace tw {
namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

TEST(PropertyList, RoundTripKeepsValuesAndOrder) {
    ValueMap board;
    // The keys are out of alphabetical order on purpose, so a map that sorted them would fail the
    // order check. The digit after "r" becomes the number stored: "r4c2" holds 4 and false.
    for (const char* key : {"r8c8", "r0c0", "r4c2", "r1c7"}) {
        board[key] = Value(ValueVector{Value(key[1] - '0'), Value(false)});
    }
    // The entries sit where XML or number formatting tends to lose something: both ends of the
    // 64-bit range, markup characters, "]]>", blank text, and a carriage return, which an XML
    // parser turns into a line feed if written raw. The control string is given its length of 11,
    // counting the final byte 1.
    const ValueMap original{
        {"negative", Value(-7)},
        {"int64 min", Value(std::numeric_limits<std::int64_t>::min())},
        {"int64 max", Value(std::numeric_limits<std::int64_t>::max())},
        {"real", Value(0.1)},
        {"tiny", Value(-1e-300)},
        {"whole real", Value(3.0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"xml characters", Value("<a href=\"x\">&amp; 'q' ]]> &#9;</a>")},
        {"controls", Value(std::string("cr\r\nlf\ttab\x01", 11))},
        {"spaces", Value("  padded  ")},
        {"only spaces", Value("   ")},
        {"empty", Value("")},
        {"chinese", Value("数独 第一关")},
        {"nested", Value(ValueVector{Value(ValueVector{Value(1), Value(ValueVector{})}), Value(ValueMap{})})},
        {"board", Value(board)},
    };
    const std::string xml = PropertyList::serialize(Value(original));
    std::string fault;
    const auto parsed = PropertyList::parse(xml, &fault);
    ASSERT_TRUE(parsed.has_value()) << fault << "\n" << xml;
    ASSERT_EQ(parsed->getType(), Value::Type::MAP);
    const ValueMap& map = parsed->asValueMap();
    EXPECT_EQ(map, original);

    // Equality ignores order, so check the order of both levels explicitly.
    auto keysOf = [](const ValueMap& m) {
        std::vector<std::string> keys;
        for (const auto& item : m) {
            keys.push_back(item.first);
        }
        return keys;
    };
    EXPECT_EQ(keysOf(map), keysOf(original));
    EXPECT_EQ(keysOf(map.at("board").asValueMap()), (std::vector<std::string>{"r8c8", "r0c0", "r4c2", "r1c7"}));
    // A whole real such as 3.0 could be printed like an integer, so its type is checked apart from
    // its value.
    EXPECT_EQ(map.at("whole real").getType(), Value::Type::DOUBLE);
}

TEST(PropertyList, NullValuesAreLeftOut) {
    // A null in a map takes its key with it, and a null in an array closes the gap: [null, 1]
    // comes back as [1], so the index of later elements shifts.
    const ValueMap withNull{{"a", Value()}, {"b", Value(ValueVector{Value(), Value(1)})}};
    const auto parsed = PropertyList::parse(PropertyList::serialize(Value(withNull)));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->asValueMap(), (ValueMap{{"b", Value(ValueVector{Value(1)})}}));
}

TEST(PropertyList, ReadsHandWrittenFiles) {
    // Covers what the serializer need not produce: comments, blanks and a plus sign around an
    // integer, an exponent, a CDATA section inside text, and base64 split over indented lines.
    const std::string xml = plist(R"(<dict>
    <!-- frames of an atlas -->
    <key>frame</key>
    <string>{{2,3},{40,50}}</string>
    <key>count</key>
    <integer> +12 </integer>
    <key>scale</key>
    <real>-1.5e2</real>
    <key>cdata</key>
    <string>a<![CDATA[<b>]]>c</string>
    <key>blob</key>
    <data>
        aGVs
        bG8=
    </data>
    <key>when</key>
    <date>2026-01-01T00:00:00Z</date>
    <key>list</key>
    <array>
        <true/>
        <dict/>
    </array>
</dict>)");
    const ValueMap map = PropertyList::parseMap(xml, "atlas.plist");
    EXPECT_EQ(map.at("frame"), Value("{{2,3},{40,50}}"));
    EXPECT_EQ(map.at("count"), Value(12));
    EXPECT_EQ(map.at("scale"), Value(-150.0));
    // The text on both sides of the CDATA section is joined to it, and its "<b>" stays plain
    // characters.
    EXPECT_EQ(map.at("cdata"), Value("a<b>c"));
    // The two base64 lines decode as one run, "aGVs" to "hel" and "bG8=" to "lo". The date below
    // simply stays a string.
    EXPECT_EQ(map.at("blob"), Value("hello"));
    EXPECT_EQ(map.at("when"), Value("2026-01-01T00:00:00Z"));
    EXPECT_EQ(map.at("list"), Value(ValueVector{Value(true), Value(ValueMap{})}));
    // A bare dictionary without the plist element is read too.
    EXPECT_EQ(PropertyList::parseMap("<dict><key>a</key><integer>1</integer></dict>", "bare"),
              (ValueMap{{"a", Value(1)}}));
}

TEST(PropertyList, MalformedListsReadAsEmptyWithTheFault) {
    std::string deep;
    for (int i = 0; i < 300; ++i) {
        // Each round wraps what was built so far, which ends as 300 arrays inside one another,
        // past the depth the parser accepts.
        deep = "<array>" + deep + "</array>";
    }
    // Each fault text is searched for inside the log line, so it may be a fragment. The
    // overflowing integer is one more than the largest signed 64-bit value. The "array root" list
    // is well formed but is refused because parseMap needs a dictionary.
    const struct {
        const char* name;
        std::string xml;
        const char* fault;
    } cases[] = {
        {"not xml", "hello, world", "No document element"},
        {"empty file", "", "No document element"},
        {"unclosed tag", plist("<dict><key>a</key><integer>1</integer>"), "line "},
        {"key without value", plist("<dict>\n<key>a</key>\n</dict>"), "line 4: key \"a\" has no value"},
        {"value without key", plist("<dict><integer>1</integer></dict>"), "expected <key>"},
        {"bad integer", plist("<dict><key>a</key><integer>12a</integer></dict>"), "integer \"12a\""},
        {"empty integer", plist("<dict><key>a</key><integer/></dict>"), "integer \"\""},
        {"integer overflow", plist("<dict><key>a</key><integer>9223372036854775808</integer></dict>"),
         "not a signed 64-bit number"},
        {"bad real", plist("<dict><key>a</key><real>x1</real></dict>"), "real \"x1\""},
        {"unknown element", plist("<dict><key>a</key><number>1</number></dict>"), "unknown element <number>"},
        {"bad base64", plist("<dict><key>a</key><data>@@@</data></dict>"), "base64"},
        {"array root", plist("<array/>"), "the root is not a dictionary"},
        {"empty plist", plist(""), "holds no value"},
        {"two roots", plist("<dict/><dict/>"), "more than one value"},
        {"too deep", plist(deep), "nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, lines from the previous case would count towards the single line expected
        // below.
        Log::clearCaptured();
        EXPECT_TRUE(PropertyList::parseMap(c.xml, "broken.plist").empty());
        const auto lines = Log::capture();
        ASSERT_EQ(lines.size(), 1u);
        // A reverse search limited to position 0 succeeds there if the line starts with this text,
        // so this is a prefix test.
        EXPECT_EQ(lines[0].rfind("PropertyList: broken.plist is malformed (", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.fault), std::string::npos) << lines[0];
    }
}

TEST(PropertyList, MalformedFileLogNamesThePath) {
    tw::testing::TempFolder folder;
    const std::string path = folder.write("bad.plist", plist("<dict><key>x</key></dict>"));
    Log::clearCaptured();
    // The file route reports like parseMap does, with the path in the place of the list's name.
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path).empty());
    const auto lines = Log::capture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    // This mirrors the "array root" case: a dictionary where an array is wanted reads as empty. It
    // runs after the lines were captured, so it cannot disturb the count.
    EXPECT_TRUE(PropertyList::parseVector(plist("<dict/>"), "v").empty());
}

TEST(PropertyList, NonFiniteRealsRoundTrip) {
    // Infinities equal themselves, so the vectors can be compared directly. NaN equals nothing,
    // itself included, and therefore needs the isnan check further down.
    const ValueVector reals{Value(std::numeric_limits<double>::infinity()), Value(-std::numeric_limits<double>::infinity())};
    const auto parsed = PropertyList::parse(PropertyList::serialize(Value(reals)));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->asValueVector(), reals);
    const auto nan = PropertyList::parse(PropertyList::serialize(Value(ValueVector{Value(std::nan(""))})));
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(nan->asValueVector().at(0).asDouble()));
}

} // namespace
} // namespace tw
