// The pieces of the asset builder: colours and contrast, placeholders, recipes, packing, the
// atlas property list, and one small build drawn end to end.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/assets/AssetError.h"
#include "tools/assets/AtlasPlist.h"
#include "tools/assets/Builder.h"
#include "tools/assets/Colour.h"
#include "tools/assets/Packer.h"
#include "tools/assets/Recipe.h"
#include "tools/assets/Template.h"

namespace fs = std::filesystem;
using namespace tw::assets;

namespace {

// value() throws on text parseColour refuses, so a mistyped colour in a test table fails that test
// instead of comparing a made-up colour.
Rgb colour(const char* text) { return parseColour(text).value(); }

// Stands in for the art folder. The one piece it knows still holds placeholders, so an include is
// seen to expand its text with both the caller's variables and those given after the semicolon.
// Other names throw, which the fault table below counts on.
const Includer kNoIncludes = [](std::string_view name) -> std::string {
    if (name == "piece.svg") return "<g fill=\"${fill}\" r=\"${r}\"/>";
    throw AssetError("no such piece: " + std::string(name));
};

}  // namespace

// Each pair is held to a band rather than one value. The ends of the scale are tight: white on
// black gives (1 + 0.05) / (0 + 0.05) = 21, and a colour on itself gives 1.
TEST(Colour, ContrastRatiosMatchTheStyleTable) {
    struct Case {
        const char* a;
        const char* b;
        double low;
        double high;
    };
    const Case cases[] = {
        {"#000000", "#FFFFFF", 20.99, 21.01},
        {"#FFFFFF", "#FFFFFF", 1.0, 1.0001},
        {"#1F2A44", "#FAF6EE", 13.0, 13.5},  // ink on paper (14.2:1 on white)
        {"#1F2A44", "#FFFFFF", 14.0, 14.5},
        {"#2F6FDE", "#FFFFFF", 4.6, 5.0},    // entered digits on white, "about 4.9:1"
        {"#FFF", "#000", 20.99, 21.01},      // short form
    };
    for (const auto& c : cases) {
        const double ratio = contrastRatio(colour(c.a), colour(c.b));
        EXPECT_GE(ratio, c.low) << c.a << " on " << c.b;
        EXPECT_LE(ratio, c.high) << c.a << " on " << c.b;
        // Swapping the two colours must not change the ratio, so callers need not know which one
        // is the lighter.
        EXPECT_DOUBLE_EQ(ratio, contrastRatio(colour(c.b), colour(c.a)));
    }
}

TEST(Colour, RejectsMalformedTextAndRoundTrips) {
    // One way of being wrong per entry: no text, no digits, too few digits, no hash, letters
    // beyond F, and the seven and five digits on either side of the full form.
    for (const char* bad : {"", "#", "#12", "123456", "#GGGGGG", "#1234567", "#12345"}) {
        EXPECT_FALSE(parseColour(bad).has_value()) << bad;
    }
    // These are six digits in upper case because that is the form toHex writes; a short form would
    // come back longer and not compare equal.
    for (const char* good : {"#1F2A44", "#FAF6EE", "#000000", "#FFFFFF"}) EXPECT_EQ(toHex(colour(good)), good);
    // Shading by 0.5 halves each channel and rounds: 255 becomes 127.5 and then 128 (80), 128
    // becomes 64 (40), 64 becomes 32 (20). Cutting off the fraction would give 7F for the first.
    EXPECT_EQ(toHex(shade(colour("#FF8040"), 0.5)), "#804020");
    EXPECT_EQ(toHex(tint(colour("#000000"), 0.5)), "#808080");
}

TEST(Template, FillsVariablesFunctionsAndPieces) {
    // Two values are there for what they do when expanded: alias holds a placeholder itself, so
    // values must be expanded again, and name holds a character that XML has to escape.
    const Vars vars = {{"w", "100"}, {"fill", "#E69F00"}, {"ink", "#1F2A44"}, {"dark", "#0072B2"},
                       {"name", "a<b"}, {"alias", "${fill}"}, {"mark", "piece"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    // Arguments are expanded before the function runs: ${calc:${w}/2-4} becomes 100/2-4 and then
    // 46. Results keep at most three decimals and no trailing zeros, hence 3.333 and 20. Angles
    // are in degrees: cos(60)*4+sin(90) is 2+1. In the include, ${mark} first becomes piece, which
    // makes the name piece.svg; fill then comes from vars and r from the include.
    const Case cases[] = {
        {"plain", "plain"},
        {"${w}", "100"},
        {"${alias}", "#E69F00"},
        {"${calc:${w}/2-4}", "46"},
        {"${calc:2+3*4}", "14"},
        {"${calc:(2+3)*4}", "20"},
        {"${calc:-${w}*0.18}", "-18"},
        {"${calc:min(${w},40)*0.5}", "20"},
        {"${calc:10/3}", "3.333"},
        {"${calc:cos(60)*4+sin(90)}", "3"},
        {"${on:${fill}}", "#1F2A44"},  // light fill: ink text
        {"${on:${dark}}", "#FFFFFF"},  // deep fill: white text
        {"${on:#D55E00,3}", "#FFFFFF"},  // a mark on vermillion passes 3:1 only
        {"${shade:#FF8040,0.5}", "#804020"},
        {"${xml:${name}}", "a&lt;b"},
        {"${len:${name}}", "3"},
        {"${include:${mark}.svg;r=7}", "<g fill=\"#E69F00\" r=\"7\"/>"},
        {"a${w}b${w}c", "a100b100c"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(c.text, vars, kNoIncludes), c.expected) << c.text;

    // ${width:...} hands the measure the face, weight and size, and the text whole, commas included.
    const Measurer measure = [](const std::string& family, const std::string& weight, double size,
                                const std::string& text) {
        EXPECT_EQ(family + "/" + weight, "Inter/700");
        // A made-up width, size times the number of characters, makes the expected result exact
        // and free of any installed font.
        return size * static_cast<double>(text.size());
    };
    // ${w} reaches the measure as 100 and the text as the four characters "a, b", so the width is
    // 400 and half of it 200. Text cut at its comma would give 50, and a lost space 150.
    EXPECT_EQ(expand("${calc:${width:Inter,700,${w},a, b}/2}", vars, kNoIncludes, measure), "200");
}

TEST(Template, FaultsNameWhatIsWrong) {
    // loop names itself, so expanding it can end only through the limit on nesting.
    const Vars vars = {{"loop", "${loop}"}, {"ink", "#1F2A44"}};
    struct Case {
        const char* text;
        const char* message;
    };
    // The contrast limit is 4.5 when none is given, which is why vermillion fails here yet passes
    // with ",3" in the table above. The last two entries differ in one step: the first lacks its
    // text argument, the second is complete but expand was handed no measure.
    const Case cases[] = {
        {"${missing}", "unknown variable '${missing}'"},
        {"${nope:1}", "unknown function 'nope'"},
        {"${w", "unclosed"},
        {"${loop}", "nest too deep"},
        {"${on:#D55E00}", "neither ink nor white reaches 4.50:1"},  // vermillion fails as a text fill
        {"${on:red}", "not a colour"},
        {"${calc:1/0}", "division by zero"},
        {"${calc:2+}", "missing number"},
        {"${calc:(2}", "missing ')'"},
        {"${include:other.svg}", "no such piece"},
        {"${include:piece.svg;r}", "expected name=value"},
        {"${shade:#FFFFFF}", "expects 2 arguments"},
        {"${width:Inter,700,30}", "expects family,weight,size,text"},
        {"${width:Inter,700,30,Home}", "no text measure here"},
    };
    for (const auto& c : cases) {
        // ADD_FAILURE records the failure without throwing, so the remaining cases still run. An
        // exception of another type is not caught here and fails the test as a whole.
        try {
            expand(c.text, vars, kNoIncludes);
            ADD_FAILURE() << c.text << " did not fail";
        } catch (const AssetError& e) {
            // Only a part of the message is looked for, so the wording around it may change
            // without touching the table.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

TEST(Recipe, SplitsWordsWithQuotesAndComments) {
    // Quotes may open in the middle of a word; they are dropped while the spaces between them
    // stay. A hash standing at the start of a word ends the line.
    EXPECT_EQ(splitWords("image a.png b.svg 10x10 \"title=Fill the grid\" # note"),
              (std::vector<std::string>{"image", "a.png", "b.svg", "10x10", "title=Fill the grid"}));
    // A hash inside a word is ordinary text. Colours in recipes depend on this: treated as a
    // comment, ink=#1F2A44 would lose its value.
    EXPECT_EQ(splitWords("set ink=#1F2A44"), (std::vector<std::string>{"set", "ink=#1F2A44"}));
    EXPECT_EQ(splitWords("chars=\"a\\\"b\""), (std::vector<std::string>{"chars=a\"b"}));
    EXPECT_THROW(splitWords("\"open"), AssetError);
}

TEST(Recipe, RepeatsLinesOverARangeWithLists) {
    // The range n=1..3 repeats the frame line three times and the list tone=[a|b|c] steps along
    // with it, so the second frame gets n=2 and tone=b. Variables come from three places: the last
    // argument, the set line, and the frame line itself.
    const Recipe r = parseRecipe(
        "set size=56\n"
        "atlas sd/all_image maxwidth=1024\n"
        "  frame pic/9_${n}.png digit.svg 77x77 n=1..3 ink=#000000 tone=[a|b|c]\n"
        "end\n"
        "image hub/card_${k}.png card.svg 64x32 k=0..1 quality=80\n"
        "image sd/ui/coin.png coin.svg 48x40 count=7\n"
        "charmap 10/number.png glyph.svg 31x35 chars=./0123456789 draw=.+0123456789\n"
        "copy num.ttf font:Inter:Bold\n"
        "sound a.mp3 peak=-6 channels=2 -- synth 0.1 sine 440 ++ lowpass 2000\n",
        "test.recipe", {{"paper", "#FAF6EE"}});
    // The sizes of the lists are asserted before they are indexed, so a recipe read wrongly stops
    // the test here instead of reading past the end.
    ASSERT_EQ(r.atlases.size(), 1u);
    const auto& atlas = r.atlases[0];
    EXPECT_EQ(atlas.path, "sd/all_image");
    EXPECT_EQ(atlas.maxWidth, 1024);
    ASSERT_EQ(atlas.frames.size(), 3u);
    EXPECT_EQ(atlas.frames[1].name, "pic/9_2.png");
    EXPECT_EQ(atlas.frames[1].vars.at("n"), "2");
    EXPECT_EQ(atlas.frames[2].vars.at("tone"), "c");
    EXPECT_EQ(atlas.frames[0].vars.at("size"), "56");
    EXPECT_EQ(atlas.frames[0].vars.at("paper"), "#FAF6EE");
    // w is not written in the recipe; it comes from the cell size 77x77, which lets a source ask
    // for its own width.
    EXPECT_EQ(atlas.frames[0].vars.at("w"), "77");
    EXPECT_EQ(atlas.frames[0].where, "test.recipe:3");
    // Two pictures come from k=0..1 and one from the coin line; count=7 stays a field of that one
    // picture and does not repeat the line.
    ASSERT_EQ(r.images.size(), 3u);
    EXPECT_EQ(r.images[1].picture.name, "hub/card_1.png");
    EXPECT_EQ(r.images[1].quality, 80);
    EXPECT_EQ(r.images[2].count, 7);
    ASSERT_EQ(r.charmaps.size(), 1u);
    // draw pairs with chars by position: the slot of '/' gets a plus sign, while the point and the
    // digits are drawn as themselves. This keeps the character codes consecutive, as a charmap
    // requires.
    EXPECT_EQ(r.charmaps[0].drawn, ".+0123456789");
    ASSERT_EQ(r.copies.size(), 1u);
    EXPECT_EQ(r.copies[0].source, "font:Inter:Bold");
    ASSERT_EQ(r.sounds.size(), 1u);
    EXPECT_EQ(r.sounds[0].channels, 2);
    EXPECT_DOUBLE_EQ(r.sounds[0].peakDb, -6);
    // The words after "--" are cut at "++": those before it go to effects, those after it to
    // finishEffects, and the marks themselves to neither.
    EXPECT_EQ(r.sounds[0].effects, (std::vector<std::string>{"synth", "0.1", "sine", "440"}));
    EXPECT_EQ(r.sounds[0].finishEffects, (std::vector<std::string>{"lowpass", "2000"}));
}

TEST(Recipe, FaultsNameTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"frame a.png a.svg 1x1\n", "test.recipe:1: 'frame' outside an atlas"},
        {"atlas x\nframe a.png a.svg 1x1\n", "has no 'end'"},
        {"atlas x\nend\n", "has no frames"},
        {"atlas x\nimage a.png a.svg 2x2\nend\n", "test.recipe:2: 'image' inside atlas x"},
        {"atlas x\nframe a.png a.svg 1x1\nframe a.png a.svg 1x1\nend\n", "test.recipe:3: frame 'a.png' twice"},
        {"image a.png a.svg 2y2\n", "is not WxH"},
        {"image a.png a.svg 0x2\n", "out of range"},
        {"image a_${n}.png a.svg 2x2 n=1..3 c=[x|y]\n", "list 'c' has 2 values for 3 repetitions"},
        {"image a.png a.svg 2x2 n=3..1\n", "runs backwards"},
        {"image a.png a.svg 2x2 n=1..2 m=1..2\n", "more than one range"},
        {"charmap a.png g.svg 2x2 chars=0124\n", "not consecutive"},
        {"charmap a.png g.svg 2x2 chars=012 draw=01\n", "one character per"},
        {"sound a.mp3 peak=-1 -- synth 1 sine 440\n", "peak above -3 dBFS"},
        {"sound a.mp3 --\n", "needs '--' and sox effects"},
        {"sound a.mp3 -- ++ reverb\n", "needs sox effects after '--'"},
        {"paint a.png\n", "unknown directive 'paint'"},
        {"end\n", "'end' without 'atlas'"},
    };
    for (const auto& c : cases) {
        try {
            parseRecipe(c.text, "test.recipe", {});
            ADD_FAILURE() << c.text << " did not fail";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
        }
    }
}

TEST(Packer, PlacesEveryFrameInsideWithoutOverlapOrTouching) {
    // The fixed seed and the plain remainders give the same sizes on every platform, so a failing
    // round can be repeated. The standard fixes the numbers of mt19937 but not those of its
    // distributions.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        std::vector<PackRect> sizes;
        const int count = 1 + static_cast<int>(random() % 120);
        for (int i = 0; i < count; ++i) {
            // Adding 1 keeps both sides from being zero; they run from 1 to 200.
            sizes.push_back({0, 0, 1 + static_cast<int>(random() % 200), 1 + static_cast<int>(random() % 200)});
        }
        // Padding runs from 0 to 3; at 0 the frames may share an edge but still not overlap.
        const int padding = static_cast<int>(random() % 4);
        const Packing p = pack(sizes, 2048, padding);
        ASSERT_EQ(p.places.size(), sizes.size());
        EXPECT_LE(p.width, 2048);
        EXPECT_LE(p.height, 2048);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const auto& a = p.places[i];
            // Comparing by the same index holds the packer to two rules: places come back in the
            // order of the sizes, and a frame is not turned on its side.
            EXPECT_EQ(a.width, sizes[i].width);
            EXPECT_EQ(a.height, sizes[i].height);
            // The padding is owed at the outer edges too, on all four sides, not just between
            // frames.
            EXPECT_GE(a.x, padding);
            EXPECT_GE(a.y, padding);
            EXPECT_LE(a.x + a.width + padding, p.width);
            EXPECT_LE(a.y + a.height + padding, p.height);
            for (std::size_t j = i + 1; j < sizes.size(); ++j) {
                const auto& b = p.places[j];
                // Two frames are apart when the gap on at least one side reaches the padding. With
                // a at x 2, 10 wide, and padding 2, b is clear from x 14 on.
                const bool apart = a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x ||
                                   a.y + a.height + padding <= b.y || b.y + b.height + padding <= a.y;
                EXPECT_TRUE(apart) << "frames " << i << " and " << j << " closer than the padding";
            }
        }
    }
}

TEST(Packer, RefusesFramesThatDoNotFitTheAtlas) {
    // The padding counts on both sides: 1021 + 2 + 2 is 1025, one more than 1024, while 1020 in
    // the next line fills the width exactly.
    EXPECT_THROW(pack({{0, 0, 1021, 4}}, 1024, 2), AssetError);
    EXPECT_NO_THROW(pack({{0, 0, 1020, 4}}, 1024, 2));
    // No frames is not an error; the result simply has no places.
    EXPECT_EQ(pack({}, 1024, 2).places.size(), 0u);
    // Tall frames that fit one by one but not together.
    EXPECT_THROW(pack({{0, 0, 1000, 600}, {0, 0, 1000, 600}}, 1024, 2), AssetError);
    // Stacked with three paddings of 2, these need 500 + 500 + 6 = 1006 and fit in 1024. At 600
    // high the pair needs 1206, and side by side they are too wide.
    EXPECT_NO_THROW(pack({{0, 0, 1000, 500}, {0, 0, 1000, 500}}, 1024, 2));
}

TEST(AtlasPlist, WritesTheStandardKeysForEveryFrame) {
    // The frames are handed over out of order and one name holds an ampersand, so both sorting and
    // escaping show in the result.
    const std::string xml =
        atlasPlist({{"pic/b&c.png", {10, 20, 30, 40}}, {"pic/a.png", {2, 2, 5, 6}}}, 64, 128, "all_image.png");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const pugi::xml_node root = doc.child("plist").child("dict");
    std::vector<std::string> keys;
    for (auto key : root.children("key")) keys.push_back(key.text().get());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames", "metadata"}));
    const pugi::xml_node frames = root.child("dict");
    std::vector<std::string> names;
    for (auto key : frames.children("key")) names.push_back(key.text().get());
    EXPECT_EQ(names, (std::vector<std::string>{"pic/a.png", "pic/b&c.png"}));  // sorted, unescaped
    // A property list dict holds keys and values as alternating siblings, so the value is the node
    // right after its key. When the key is absent the empty node is returned; its text and name
    // read as empty strings, so the comparison fails without a crash.
    auto valueOf = [](pugi::xml_node dict, const char* key) {
        for (auto k : dict.children("key")) {
            if (std::string(k.text().get()) == key) return k.next_sibling();
        }
        return pugi::xml_node();
    };
    // The second frame in sorted order: from the first key, next_sibling("key") steps over that
    // frame's dict to the second key, and the dict after it is the value.
    const pugi::xml_node bc = frames.child("key").next_sibling("key").next_sibling("dict");
    EXPECT_STREQ(valueOf(bc, "frame").text().get(), "{{10,20},{30,40}}");
    EXPECT_STREQ(valueOf(bc, "offset").text().get(), "{0,0}");
    // A boolean in a property list is an empty element named true or false, so the name is
    // compared and not the text.
    EXPECT_STREQ(valueOf(bc, "rotated").name(), "false");
    // Frames are stored untrimmed: the source rectangle starts at 0,0 and has the frame's full
    // size, in agreement with the zero offset above.
    EXPECT_STREQ(valueOf(bc, "sourceColorRect").text().get(), "{{0,0},{30,40}}");
    EXPECT_STREQ(valueOf(bc, "sourceSize").text().get(), "{30,40}");
    const pugi::xml_node meta = valueOf(root, "metadata");
    EXPECT_STREQ(valueOf(meta, "format").text().get(), "2");
    EXPECT_STREQ(valueOf(meta, "size").text().get(), "{64,128}");
    EXPECT_STREQ(valueOf(meta, "textureFileName").text().get(), "all_image.png");
}

// Gives each test its own folder with sources under art; the tests let the builder write to res
// beside it. The folder is removed afterwards, so no test sees another's files.
class BuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tw_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left. The folders have to be made
        // before the first write, since an ofstream does not create them.
        fs::remove_all(dir);
        fs::create_directories(dir / "art" / "kit");
        // The box covers its whole picture in one flat colour, so a shifted or badly scaled frame
        // shows at its corners.
        write("art/kit/box.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${w}\" height=\"${h}\" viewBox=\"0 0 ${w} ${h}\">"
              "<rect width=\"${w}\" height=\"${h}\" fill=\"${fill}\"/></svg>");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the builder reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    fs::path dir;
};

TEST_F(BuildTest, DrawsEachFrameWhereThePlistSaysAndCellsSideBySide) {
    write("art/test.recipe",
          "atlas out/sheet padding=2\n"
          "  frame red.png kit/box.svg 30x20 fill=#FF0000\n"
          "  frame blue_${n}.png kit/box.svg 10x40 n=1..2 fill=#0000FF\n"
          "end\n"
          "image out/strip.png kit/box.svg 8x6 count=3 fill=[#00FF00]\n");
    Builder builder(dir / "art", dir / "res");
    builder.build(loadRecipe(dir / "art/test.recipe", {}));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "res/out/sheet.plist").c_str()));
    const Bitmap sheet = Bitmap::load(dir / "res/out/sheet.png");
    // Counts the frames visited; without it an empty list would pass, as none of the checks in the
    // loop would run.
    int seen = 0;
    for (auto key : doc.child("plist").child("dict").child("dict").children("key")) {
        const std::string name = key.text().get();
        // Takes the first string in the frame's dict, so this relies on the frame rectangle being
        // written ahead of the other string values.
        const std::string frame = key.next_sibling("dict").child("string").text().get();
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(frame.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << frame;
        // Pixels are packed as red, green, blue, alpha from the highest byte down, so opaque red
        // is FF0000FF.
        const std::uint32_t expected = name == "red.png" ? 0xFF0000FFu : 0x0000FFFFu;
        EXPECT_EQ(sheet.rgbaAt(x + w / 2, y + h / 2), expected) << name;
        EXPECT_EQ(sheet.rgbaAt(x, y), expected) << name << " top-left corner";
        EXPECT_EQ(sheet.rgbaAt(x + w - 1, y + h - 1), expected) << name << " bottom-right corner";
        // The sheet's padding of 2 makes x - 1 a valid column that belongs to no frame; the low
        // byte, the alpha, must be zero there.
        EXPECT_EQ(sheet.rgbaAt(x - 1, y) & 0xFF, 0u) << name << " bleeds left";
        ++seen;
    }
    EXPECT_EQ(seen, 3);

    const Bitmap strip = Bitmap::load(dir / "res/out/strip.png");
    // Three cells of 8 side by side make 24. The pixel at 23,5 is the last corner of the third
    // cell, so the strip is seen to be filled to its end.
    EXPECT_EQ(strip.width(), 24);
    EXPECT_EQ(strip.height(), 6);
    EXPECT_EQ(strip.rgbaAt(23, 5), 0x00FF00FFu);
    const auto inputs = builder.inputs();
    // The set compares paths by their text, so the expected path is brought to its normal form
    // before the lookup.
    EXPECT_EQ(inputs.count((dir / "art/kit/box.svg").lexically_normal()), 1u);
}

// stretchx draws the source narrower and widens its pixels: a 10 px bar drawn into a cell of
// w / 2 comes out 20 px wide; a factor out of range names the line.
TEST_F(BuildTest, StretchXWidensWhatTheSourceDrewNarrower) {
    // The red bar is 10 wide whatever ${w} is, which makes any widening of the pixels visible
    // against the blue.
    write("art/kit/bar.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${w}\" height=\"${h}\" viewBox=\"0 0 ${w} ${h}\">"
          "<rect width=\"${w}\" height=\"${h}\" fill=\"#0000FF\"/><rect width=\"10\" height=\"${h}\" fill=\"#FF0000\"/></svg>");
    write("art/wide.recipe", "image plain.png kit/bar.svg 40x10\nimage wide.png kit/bar.svg 40x10 stretchx=2\n");
    write("art/bad.recipe", "image bad.png kit/bar.svg 40x10 stretchx=0.5\n");
    Builder builder(dir / "art", dir / "res");
    builder.build(loadRecipe(dir / "art/wide.recipe", {}));
    const Bitmap plain = Bitmap::load(dir / "res/plain.png");
    const Bitmap wide = Bitmap::load(dir / "res/wide.png");
    ASSERT_EQ(wide.width(), 40);
    // x = 15 tells the two pictures apart: it is past the plain bar, which ends at 10, but inside
    // the widened one, which ends at 20.
    EXPECT_EQ(plain.rgbaAt(15, 5), 0x0000FFFFu);
    EXPECT_EQ(wide.rgbaAt(15, 5), 0xFF0000FFu);
    EXPECT_EQ(wide.rgbaAt(25, 5), 0x0000FFFFu);
    EXPECT_EQ(wide.rgbaAt(37, 5), 0x0000FFFFu) << "the cell is filled up to its edge";
    try {
        builder.build(loadRecipe(dir / "art/bad.recipe", {}));
        ADD_FAILURE() << "built with a stretch below 1";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.recipe:1"), std::string::npos) << e.what();
    }
}

TEST_F(BuildTest, ReportsTheRecipeLineOfABrokenSource) {
    write("art/kit/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect fill=\"${nothing}\"/></svg>");
    write("art/bad.recipe", "image a.png kit/box.svg 4x4 fill=#000000\nimage b.png kit/broken.svg 4x4\n");
    write("art/lost.recipe", "image a.png kit/absent.svg 4x4\n");
    Builder builder(dir / "art", dir / "res");
    try {
        builder.build(loadRecipe(dir / "art/bad.recipe", {}));
        ADD_FAILURE() << "built a source with an unknown variable";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.recipe:2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("unknown variable '${nothing}'"), std::string::npos) << e.what();
    }
    try {
        builder.build(loadRecipe(dir / "art/lost.recipe", {}));
        ADD_FAILURE() << "built from a missing source";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("source 'kit/absent.svg' not found"), std::string::npos) << e.what();
    }
}

// A word placed by its measured width is drawn centred, however wide its letters: the buttons
// centre their icon and word this way.
TEST_F(BuildTest, AMeasuredWordIsDrawnCentred) {
    // The start of the word is half of what the measured width leaves: a word 100 wide in a
    // picture of 300 starts at x = 100. The label is measured as it reads but written through
    // ${xml:}, so escaping does not add to its width.
    write("art/kit/word.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"${w}\" height=\"${h}\" viewBox=\"0 0 ${w} ${h}\">"
          "<text x=\"${calc:(${w}-${width:Inter,700,34,${label}})/2}\" y=\"40\" font-family=\"Inter\" "
          "font-weight=\"700\" font-size=\"34\" fill=\"#000000\">${xml:${label}}</text></svg>");
    // Narrow and wide letters are both in the list: a width guessed from the number of letters
    // could not centre iiii and MMMM alike.
    write("art/words.recipe", "image word_${n}.png kit/word.svg 300x60 n=1..4 \"label=[iiii|MMMM|Home|Resume]\"\n");
    Builder builder(dir / "art", dir / "res");
    builder.build(loadRecipe(dir / "art/words.recipe", {}));
    for (int n = 1; n <= 4; ++n) {
        const Bitmap word = Bitmap::load(dir / "res" / ("word_" + std::to_string(n) + ".png"));
        // Starting from the width and -1 leaves right below left when nothing is drawn, which the
        // assertion after the scan catches. Pixels at half alpha or less are passed over, so faint
        // edges do not count as ink.
        int left = word.width();
        int right = -1;
        for (int y = 0; y < word.height(); ++y) {
            for (int x = 0; x < word.width(); ++x) {
                if ((word.rgbaAt(x, y) & 0xFF) > 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        ASSERT_GE(right, left) << "word " << n << " drew nothing";
        // Compares the empty columns on both sides: ink from 100 to 199 in 300 leaves 100 and 300
        // - 1 - 199 = 100. A few pixels are allowed because a text's advance width includes the
        // space around its letters, not just the ink.
        EXPECT_LE(std::abs(left - (word.width() - 1 - right)), 4) << "word " << n << ": ink from " << left << " to " << right;
    }
}

// Needs both families installed on the machine that runs it. The name is searched for in the whole
// path, so a folder named after the family also counts.
TEST(Fonts, TheFacesOfTheStyleAreInstalledAndFallbacksRefused) {
    EXPECT_NE(fontFile("Inter", "Bold").string().find("Inter"), std::string::npos);
    EXPECT_NE(fontFile("Comfortaa", "Bold").string().find("Comfortaa"), std::string::npos);
    // An unknown face must throw; a substitute returned quietly would put other letters, with
    // other widths, into the pictures.
    EXPECT_THROW(fontFile("No Such Face Anywhere", "Bold"), AssetError);
}
