// Cost of building a screen of 100 nodes from a layout file (target: at most 1 ms), like the level
// selection: a page view of three pages of level buttons, each with its labels and marks.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// The base class creates the folder first, so path() is ready here. It becomes the only search
// path, and the layout and the digits image are found by bare name.
struct LayoutFolder : tw::testing::TempFolder {
    LayoutFolder() { tw::FileUtils::getInstance()->setSearchPaths({path()}); }
};

// Builds just the start of a PNG, up to the end of its header chunk, which is where the format
// keeps the image's size. No pixel data follows.
std::string pngHeader(unsigned width, unsigned height)
{
    // The explicit length keeps the zero bytes, at which a plain C string would end: 8 bytes of
    // signature, 4 of chunk length and 4 of chunk name make 16.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned value : {width, height}) {
        // PNG stores numbers with the highest byte first, so a width of 220 becomes 0, 0, 0, 220.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
    }
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// Registers a frame under the name the layout uses, so the "pic/..." images need no files in the
// folder.
void addFrame(const std::string& name)
{
    tw::Texture* texture = tw::Texture::createWithSize("bench:" + name, 120, 120);
    tw::SpriteFrameCache::getInstance()->addSpriteFrame(
        tw::SpriteFrame::createWithTexture(texture, tw::Rect(0, 0, 120, 120)), name);
}

// 1 root + 3 sprites + 1 text + 1 loading bar + 1 page view + 3 pages + 15 levels of 6 nodes = 100.
std::string screenWithHundredNodes()
{
    // One button with five children, the 6 nodes of a level. Positions mix pixels with
    // percentages.
    std::string level = R"({"kind": "button", "name": "btn_level", "normal": "pic/level.png", "swallow": false,
        "position": [135, 1000], "children": [
          {"kind": "textAtlas", "name": "level", "text": "12", "charMap": "digits.png", "itemWidth": 20,
           "itemHeight": 30, "position": ["50%", "60%"]},
          {"kind": "sprite", "name": "level_unlock", "image": "pic/lock.png", "position": ["50%", "50%"]},
          {"kind": "sprite", "name": "level_finish", "image": "pic/finish.png", "visible": false},
          {"kind": "textAtlas", "name": "level_time", "text": "00/01/15", "charMap": "digits.png",
           "itemWidth": 20, "itemHeight": 30, "startChar": "/", "position": ["50%", 20]},
          {"kind": "node", "name": "anchor_point", "position": ["100%", "100%"]}]})";
    std::string pages;
    for (int page = 1; page <= 3; ++page) {
        std::string levels;
        for (int i = 0; i < 5; ++i) {
            levels += (i ? "," : "") + level;
        }
        // Pages after the first get a leading comma, as the levels do above, since JSON allows
        // none at the end of a list. The names run from page1 to page3.
        pages += (page > 1 ? "," : "") + std::string(R"({"kind": "panel", "name": "page)") + std::to_string(page) +
                 R"(", "children": [)" + levels + "]}";
    }
    return R"({"version": 1, "source": "frame", "children": [
        {"kind": "sprite", "name": "page_select_6", "image": "pic/dot.png", "position": [300, 200]},
        {"kind": "sprite", "name": "page_normal_1", "image": "pic/dot.png", "position": [340, 200]},
        {"kind": "sprite", "name": "page_normal_2", "image": "pic/dot.png", "position": [380, 200]},
        {"kind": "text", "name": "title", "text": "Levels", "fontSize": 40, "position": ["50%", "100%-80"]},
        {"kind": "loadingBar", "name": "progress", "image": "pic/bar.png", "percent": 35},
        {"kind": "pageView", "name": "page", "size": [750, 1100], "threshold": 180, "children": [)" +
           pages + "]}]}";
}

// Counts the node itself and then each child's whole subtree: a leaf gives 1, a level button with
// its five leaves 6. The node must not be null.
int countNodes(const tw::Node* node)
{
    int count = 1;
    for (const tw::Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

void BM_LayoutLoad100Nodes(benchmark::State& state)
{
    LayoutFolder folder;
    folder.write("digits.png", pngHeader(220, 30));
    folder.write("SelectLevel.csb", screenWithHundredNodes());
    for (const char* frame : {"pic/level.png", "pic/lock.png", "pic/finish.png", "pic/dot.png", "pic/bar.png"}) {
        addFrame(frame);
    }
    {
        // An untimed trial load checks that the layout really gives 100 nodes, since a node lost
        // in loading would make the result look faster. The block releases the trial tree before
        // the timing starts.
        tw::RefPtr<tw::Node> probe = tw::ui::LayoutLoader::createNode("SelectLevel.csb");
        if (!probe || countNodes(probe) != 100) {
            state.SkipWithError("the layout does not build 100 nodes");
            return;
        }
    }
    for (auto _ : state) {
        tw::RefPtr<tw::Node> root = tw::ui::LayoutLoader::createNode("SelectLevel.csb");
        benchmark::DoNotOptimize(root.get());
        // Drops the pool's references in every round, so they do not pile up over the iterations.
        // The RefPtr still holds the root until the end of the loop body, so taking the tree down
        // is part of the measured time.
        tw::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_LayoutLoad100Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
