// The built resource tree against the manifest: every asset the code names is there, every atlas
// describes frames that lie inside its texture, font atlases have one glyph per character, and
// sounds are of the right length and never clip.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assets/Recipe.h"
#include "tools/assets/Sound.h"

namespace fs = std::filesystem;

namespace {

// Both roots are macros that the build must define as string literals.
const fs::path kRes = TW_RES_DIR;
const fs::path kManifest = fs::path(TW_SOURCE_DIR) / "assets" / "manifest.txt";

// One manifest line: the first word is the kind, the rest its arguments. args[0] is a path under
// kRes; later ones depend on the kind, such as frame names for "frames" or cell size and
// characters for "charmap". line counts from 1 and is used in failure messages.
struct Entry {
    std::string kind;
    std::vector<std::string> args;
    int line = 0;
};

// A manifest that cannot be opened gives an empty list here, not an error, so the caller has to
// check for that.
std::vector<Entry> readManifest() {
    std::vector<Entry> entries;
    std::ifstream in(kManifest);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        auto words = tw::assets::splitWords(text);
        // Lines without words are skipped after they were counted, so the numbers still match the
        // file.
        if (words.empty()) continue;
        Entry e{words.front(), {words.begin() + 1, words.end()}, number};
        entries.push_back(std::move(e));
    }
    return entries;
}

// "pic/9_{1..3}.png" -> pic/9_1.png, pic/9_2.png, pic/9_3.png
std::vector<std::string> expandBraces(const std::string& name) {
    static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
    std::smatch m;
    // A name without a range stands for itself; this also ends the recursion below.
    if (!std::regex_search(name, m, range)) return {name};
    std::vector<std::string> names;
    // Both bounds are included, and leading zeros are lost: {01..03} gives 1, 2, 3.
    for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) {
        // The rest of the name may hold more ranges, so it is expanded in turn: "a{1..2}_{1..2}"
        // gives a1_1, a1_2, a2_1, a2_2.
        for (auto& rest : expandBraces(m.suffix())) names.push_back(m.prefix().str() + std::to_string(i) + rest);
    }
    return names;
}

struct Size {
    int w = 0;
    int h = 0;
};

// PNG width and height from the IHDR chunk.
std::optional<Size> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at 16 and height at 20. A shorter file fails the read and has no size.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, header)) return std::nullopt;
    auto be32 = [&](int at) {
        // PNG stores numbers with the highest byte first: 00 00 02 80 is 2 << 8 | 0x80 = 640.
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]);
    };
    return Size{be32(16), be32(20)};
}

struct Atlas {
    std::map<std::string, std::string> frames;  // name -> "{{x,y},{w,h}}"
    std::string size;
    std::string texture;
    // Set once the XML has parsed. It does not promise that the keys were there: missing ones
    // leave the strings and the map empty.
    bool ok = false;
};

// A property list dict is a flat run of key and value elements, so a value is the sibling right
// after its key. An unknown key gives a null node, on which pugixml calls do nothing, so readAtlas
// can chain lookups without checks.
pugi::xml_node valueOf(pugi::xml_node dict, const std::string& key) {
    for (auto k : dict.children("key")) {
        if (k.text().get() == key) return k.next_sibling();
    }
    return {};
}

Atlas readAtlas(const fs::path& plist) {
    Atlas atlas;
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return atlas;
    const auto root = doc.child("plist").child("dict");
    for (auto key : valueOf(root, "frames").children("key")) {
        atlas.frames[key.text().get()] = valueOf(key.next_sibling("dict"), "frame").text().get();
    }
    const auto meta = valueOf(root, "metadata");
    atlas.size = valueOf(meta, "size").text().get();
    atlas.texture = valueOf(meta, "textureFileName").text().get();
    atlas.ok = true;
    return atlas;
}

std::string where(const Entry& e) { return "manifest.txt:" + std::to_string(e.line); }

}  // namespace

// ASSERT ends the whole test at that entry, EXPECT notes the failure and goes on to the next one.
TEST(ResourceTree, HoldsEveryAssetOfTheManifest) {
    const auto entries = readManifest();
    ASSERT_FALSE(entries.empty()) << kManifest;
    std::map<fs::path, Atlas> atlases;
    for (const auto& e : entries) {
        ASSERT_FALSE(e.args.empty()) << where(e);
        const fs::path file = kRes / e.args[0];
        // The order matters: file_size throws for a missing file, and && keeps it from being
        // called then.
        EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) > 0) << where(e) << ": missing " << file;
        if (e.kind == "frames") {
            // Several manifest lines may name the same atlas, so each is parsed once and kept by
            // path.
            auto it = atlases.find(file);
            if (it == atlases.end()) it = atlases.emplace(file, readAtlas(file)).first;
            ASSERT_TRUE(it->second.ok) << where(e) << ": " << file << " does not parse";
            for (std::size_t i = 1; i < e.args.size(); ++i) {
                for (const auto& name : expandBraces(e.args[i])) {
                    EXPECT_EQ(it->second.frames.count(name), 1u) << where(e) << ": no frame " << name << " in " << file;
                }
            }
        } else if (e.kind == "charmap") {
            ASSERT_EQ(e.args.size(), 3u) << where(e);
            int gw = 0, gh = 0;
            ASSERT_EQ(std::sscanf(e.args[1].c_str(), "%dx%d", &gw, &gh), 2) << where(e);
            const auto size = pngSize(file);
            ASSERT_TRUE(size) << where(e) << ": " << file << " is not a PNG";
            // The glyphs stand side by side in one row: 12 characters in cells of 20x30 need a PNG
            // 240 wide and 30 high. size() counts bytes, so the characters have to be single-byte
            // ones.
            EXPECT_EQ(size->w, gw * static_cast<int>(e.args[2].size())) << where(e) << ": one glyph per character";
            EXPECT_EQ(size->h, gh) << where(e);
        } else if (e.kind == "font") {
            std::ifstream in(file, std::ios::binary);
            char tag[4] = {};
            in.read(tag, 4);
            const std::string t(tag, 4);
            // These are the tags of OpenType, TrueType and Apple TrueType fonts. The explicit
            // length 4 is needed because the second tag starts with a zero byte, which would
            // otherwise end the string at once.
            EXPECT_TRUE(t == "OTTO" || t == std::string("\0\1\0\0", 4) || t == "true") << where(e) << ": not a font";
        } else if (e.kind == "effect" || e.kind == "music") {
            const auto peak = tw::assets::peakDb(file);
            const auto length = tw::assets::durationSeconds(file);
            // Both results are dereferenced below, so this has to stop the test when either is
            // missing.
            ASSERT_TRUE(peak && length) << where(e) << ": sox cannot read " << file;
            EXPECT_LT(*peak, -3.0) << where(e) << ": clips";
            EXPECT_GT(*peak, -30.0) << where(e) << ": nearly silent";
            if (e.kind == "music") {
                EXPECT_GE(*length, 8.0) << where(e);
                EXPECT_LE(*length, 16.5) << where(e);
            } else {
                EXPECT_LE(*length, 1.5) << where(e);
            }
        } else {
            // A plain "file" needs no more than the check above. Any other kind fails here, so a
            // mistyped one cannot pass with its checks skipped.
            EXPECT_EQ(e.kind, "file") << where(e) << ": unknown kind";
        }
    }
}

// Walks the built tree instead of the manifest, so an atlas that no manifest line names is checked
// too.
TEST(ResourceTree, EveryAtlasFrameLiesInsideItsTexture) {
    int atlases = 0;
    for (const auto& item : fs::recursive_directory_iterator(kRes)) {
        if (item.path().extension() != ".plist") continue;
        const Atlas atlas = readAtlas(item.path());
        if (!atlas.ok || atlas.frames.empty()) continue;  // other property lists (saved data, samples)
        ++atlases;
        // The texture name is taken relative to the folder of the property list.
        const auto size = pngSize(item.path().parent_path() / atlas.texture);
        ASSERT_TRUE(size) << item.path() << ": texture " << atlas.texture << " missing or not a PNG";
        // Compared as text, so the property list must write it without spaces, as in "{512,256}".
        EXPECT_EQ(atlas.size, "{" + std::to_string(size->w) + "," + std::to_string(size->h) + "}") << item.path();
        for (const auto& [name, rect] : atlas.frames) {
            int x = 0, y = 0, w = 0, h = 0;
            ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << item.path() << " " << name;
            // A frame may touch the right and bottom edges: in a texture 512 wide, x = 448 with w
            // = 64 ends at 512 and passes, x = 449 does not.
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= size->w && y + h <= size->h)
                << item.path() << ": frame " << name << " " << rect << " outside " << size->w << "x" << size->h;
        }
    }
    // Without this the test would pass when the loop found no atlas at all.
    EXPECT_GE(atlases, 4) << "the four games' atlases";
}
