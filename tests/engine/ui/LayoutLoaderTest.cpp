/*
 * Exercises LayoutLoader by building node trees from JSON text and comparing them, and the log
 * lines given on the way, with expected values. The fixture points the file search at a fresh
 * temporary folder, registers sprite frames of known sizes and captures the log, so sizes and
 * messages can be predicted exactly. Good layouts must load without a log line. Broken ones must
 * either give no tree or give one without the bad part, and log a set line. Some tests pass the
 * JSON straight in; others write files first, to cover lookup by name and layouts that include
 * each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MissingResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/engine/ui/UiFixture.h"

namespace tw::ui {
namespace {

// The header of a PNG image: all the engine reads of one.
std::string pngHeader(unsigned width, unsigned height)
{
    // The explicit length of 16 keeps the zero bytes, which would otherwise end the string early:
    // 8 bytes of signature, 4 of chunk length (13) and 4 of chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first, so the shift runs from 24 down to 0: a width
    // of 200 becomes 00 00 00 C8.
    for (unsigned value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
    }
    // Bit depth 8, colour type 6 (RGBA), three zero method bytes, then four zero bytes where the
    // checksum belongs. With the 16 bytes above and 8 of dimensions that makes 33 bytes; there is
    // no pixel data, so such a file serves for reading a size, not for drawing.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// One node of every kind with every key of its kind.
const char* const kEveryKind = R"({
      "version": 1, "name": "root", "source": "frame", "comment": "every kind once",
      "children": [
        {"name": "plain", "tag": 7, "position": ["50%", "100%-20"], "anchor": [0, 1], "size": ["10%", 30],
         "scale": [2, 3], "rotation": 45, "visible": false, "opacity": 128, "color": "#FF8000", "z": 5,
         "ignoreAnchor": true},
        {"kind": "sprite", "name": "logo", "image": "pic/logo.png", "flipX": true},
        {"kind": "panel", "name": "panel", "size": [200, 100], "backgroundColor": "#102030",
         "backgroundOpacity": 100, "clip": true, "touch": true, "swallow": false},
        {"kind": "button", "name": "btn", "normal": "pic/btn.png", "pressed": "pic/btn_down.png",
         "disabled": "pic/btn_off.png", "title": "Go", "titleSize": 30, "titleColor": "#00FF00",
         "bright": false, "zoomOnPress": true, "zoomScale": 0.2},
        {"kind": "text", "name": "label", "text": "Hello", "fontSize": 40, "textColor": "#112233",
         "hAlign": "center", "vAlign": "bottom", "size": [300, 60]},
        {"kind": "textAtlas", "name": "num", "text": "12", "charMap": "digits.png", "itemWidth": 20,
         "itemHeight": 30, "startChar": "/"},
        {"kind": "image", "name": "pic", "image": "pic/logo.png", "size": [160, 80], "enabled": false},
        {"kind": "loadingBar", "name": "bar", "image": "pic/bar.png", "percent": 40, "direction": "right"},
        {"kind": "pageView", "name": "page", "size": [700, 900], "threshold": 180, "children": [
          {"kind": "panel", "name": "page1"},
          {"kind": "panel", "name": "page2", "children": [{"name": "mid", "position": ["50%", "50%"]}]}]}
      ]})";

// Shared ground for the loader tests, the parameterised broken-file cases included. A test must
// take the captured log lines before it loads again if it wants to tell the two loads apart.
class LayoutLoaderTest : public testing::UiFixture {
protected:
    // Works after the base set-up and leaves two sources of images: digits.png as a real file in
    // the folder, and the pic/ names as sprite frames with no file behind them. A layout therefore
    // needs "source": "frame" to find the pic/ images.
    void SetUp() override
    {
        UiFixture::SetUp();
        // FileUtils is one shared instance, so the paths are kept here and put back in TearDown;
        // otherwise later tests would search a folder that has been deleted.
        savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        // 200 x 30 fits ten glyphs of 20 x 30 in one row, which matches the "itemWidth" and
        // "itemHeight" used by the layouts below. Starting at '/', the row covers '/' to '8'.
        folder.write("digits.png", pngHeader(200, 30));
        for (const char* frame : {"pic/logo.png", "pic/btn.png", "pic/btn_down.png", "pic/btn_off.png"}) {
            addFrame(frame, 80, 40);
        }
        // A size unlike the 80 x 40 of the other frames, so a loading bar that takes its size from
        // its image can be told from one that does not.
        addFrame("pic/bar.png", 300, 20);
    }

    // Undoes SetUp in reverse order: the search paths first, then the base fixture. The folder
    // itself goes later, when the fixture object is destroyed.
    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths(savedSearchPaths);
        UiFixture::TearDown();
    }

    // Parses the text directly, with no file involved; "Test.csb" is just the name that log lines
    // give as the source. Tests that go on to use the tree hold the result in a RefPtr.
    static Node* load(const std::string& json) { return LayoutLoader::createNodeFromString(json, "Test.csb"); }

    // Each test gets its own fixture object and so its own empty folder, which is why many cases
    // can write the same "Broken.csb".
    testing::TempFolder folder;
    std::vector<std::string> savedSearchPaths;
    // Collects log lines from construction on. take() hands over what has gathered and starts
    // again from nothing, which the truncation loop relies on when it expects one line per load.
    ScopedLogCapture logLines;
};

// Checks each key of kEveryKind against the finished node, together with the values a node gets
// when its layout leaves a key out.
TEST_F(LayoutLoaderTest, BuildsEveryKindWithItsProperties)
{
    // The three bytes in front are a UTF-8 byte order mark, as some editors save it; the loader
    // has to skip it rather than report bad JSON.
    RefPtr<Node> root = load("\xEF\xBB\xBF" + std::string(kEveryKind));
    ASSERT_NE(root, nullptr);
    // An empty log proves that every key in the text is known for its kind and every image was
    // found.
    EXPECT_EQ(logLines.take(), std::vector<std::string>{});
    EXPECT_EQ(root->getName(), "root");
    // The root gives no "size", so it fills the 750 x 1334 screen. The percentages of its children
    // are taken from this.
    EXPECT_EQ(root->getContentSize(), Size(750, 1334));
    EXPECT_EQ(root->getChildrenCount(), 9u);

    Node* plain = root->getChildByName("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTag(), 7);
    // "50%" of 750 is 375, and "100%-20" of 1334 is 1314.
    EXPECT_EQ(plain->getPosition(), Vec2(375, 1314));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0, 1));
    // The two axes may mix forms: 10% of 750 is 75, while 30 is a plain number.
    EXPECT_EQ(plain->getContentSize(), Size(75, 30));
    EXPECT_EQ(plain->getScaleX(), 2.0f);
    EXPECT_EQ(plain->getScaleY(), 3.0f);
    EXPECT_EQ(plain->getRotation(), 45.0f);
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(plain->getOpacity(), 128);
    EXPECT_EQ(plain->getColor(), Color3B(255, 128, 0));
    EXPECT_EQ(plain->getLocalZOrder(), 5);
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition());
    // First in the file but last among the children: its "z" of 5 sorts it behind the siblings,
    // which set none.
    EXPECT_EQ(root->getChildren().back(), plain);

    auto* logo = root->getChildByName<Sprite*>("logo");
    ASSERT_NE(logo, nullptr);
    // No "size" in the layout, so the sprite takes that of its frame.
    EXPECT_EQ(logo->getContentSize(), Size(80, 40));
    EXPECT_TRUE(logo->isFlippedX());

    auto* panel = root->getChildByName<Layout*>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0x10, 0x20, 0x30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_FALSE(panel->isSwallowTouches());

    auto* button = root->getChildByName<Button*>("btn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalTextureName(), "pic/btn.png");
    EXPECT_EQ(button->getPressedTextureName(), "pic/btn_down.png");
    // "bright": false shows the disabled image, yet the normal and pressed names must still be
    // kept.
    EXPECT_EQ(button->getCurrentTextureName(), "pic/btn_off.png");
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_EQ(button->getTitleFontSize(), 30.0f);
    EXPECT_EQ(button->getTitleColor(), Color3B(0, 255, 0));
    // The layout has no "touch" for this button: buttons take touches by default, whereas the text
    // further down does not.
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getZoomScale(), 0.2f);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));

    auto* label = root->getChildByName<Text*>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontSize(), 40.0f);
    EXPECT_EQ(label->getTextColor(), Color4B(0x11, 0x22, 0x33, 255));
    EXPECT_EQ(label->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(label->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getTextAreaSize(), Size(300, 60));
    EXPECT_FALSE(label->isTouchEnabled());

    auto* num = root->getChildByName<TextAtlas*>("num");
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getString(), "12");
    EXPECT_EQ(num->getStartChar(), '/');
    // The size follows from the string: two characters of 20 wide, 30 high.
    EXPECT_EQ(num->getContentSize(), Size(40, 30));

    auto* image = root->getChildByName<ImageView*>("pic");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getImageName(), "pic/logo.png");
    // An explicit "size" wins over the 80 x 40 of the frame.
    EXPECT_EQ(image->getContentSize(), Size(160, 80));
    EXPECT_FALSE(image->isEnabled());

    auto* bar = root->getChildByName<LoadingBar*>("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.0f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(300, 20));

    auto* pages = root->getChildByName<PageView*>("page");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getScrollThreshold(), 180.0f);
    ASSERT_EQ(pages->getItems().size(), 2u);
    EXPECT_EQ(pages->getItem(1)->getName(), "page2");
    // The pages give no size of their own and take that of the page view.
    EXPECT_EQ(pages->getItem(1)->getContentSize(), Size(700, 900));
    // Half of 700 x 900. This holds only if page2 already has the view's size when the positions
    // of its children are worked out.
    EXPECT_EQ(Helper::seekNodeByName(root, "mid")->getPosition(), Vec2(350, 450));
}

// Feeds the loader every proper prefix of a good layout, from the empty text up to the one lacking
// just the last brace. kEveryKind must therefore end exactly at its closing brace: with a space or
// newline after it, the longest prefix would be complete JSON and would load.
TEST_F(LayoutLoaderTest, EveryTruncationOfAGoodFileIsRefusedWithALine)
{
    const std::string good = kEveryKind;
    for (std::size_t length = 0; length < good.size(); ++length) {
        ASSERT_EQ(load(good.substr(0, length)), nullptr) << "cut after " << length << " bytes";
        std::vector<std::string> lines = logLines.take();
        // Exactly one line, so a cut must not be reported twice or partly processed with warnings
        // of its own. Taking the lines here also empties the capture for the next length.
        ASSERT_EQ(lines.size(), 1u) << "cut after " << length << " bytes";
        // rfind with position 0 looks at the start alone, which makes this a prefix check; the
        // reason after the colon differs from cut to cut.
        EXPECT_EQ(lines.front().rfind(R"(LayoutLoader: cannot load "Test.csb": )", 0), 0u) << lines.front();
    }
}

// Includes one file twice in a panel, with different overrides, and checks that the keys of the
// including node win over those of the included root and that the two copies share no nodes.
TEST_F(LayoutLoaderTest, LoadsNestedFilesWithOverridesAndTheirOwnDefaults)
{
    // The button names its own "source" here although Page.csb sets the same one at its root, so
    // this file does not lean on the file that includes it.
    folder.write("LevelNode.csb", R"({"name": "level_node", "children": [
        {"kind": "button", "name": "btn_level", "normal": "pic/btn.png", "source": "frame", "children": [
          {"kind": "textAtlas", "name": "level", "text": "1", "charMap": "digits.png",
           "itemWidth": 20, "itemHeight": 30}]},
        {"kind": "sprite", "name": "corner", "position": ["100%", "100%"]}]})");
    // "name", "position", "tag", "visible" and "children" sit on the including node and have to
    // end up on the root of the included tree.
    folder.write("Page.csb", R"({"source": "frame", "children": [
        {"kind": "panel", "name": "holder", "size": [400, 300], "children": [
          {"kind": "file", "file": "LevelNode.csb", "name": "first", "position": [135, 1000], "tag": 1},
          {"kind": "file", "file": "LevelNode.csb", "name": "second", "visible": false,
           "children": [{"name": "extra"}]}]}]})");

    RefPtr<Node> root = LayoutLoader::createNode("Page.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(logLines.take(), std::vector<std::string>{});
    Node* holder = root->getChildByName("holder");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 2u);

    // Finding the node as "first" already shows that the override replaced "level_node", the name
    // in the included file.
    Node* first = holder->getChildByName("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), Vec2(135, 1000));
    EXPECT_EQ(first->getTag(), 1);
    // The included root has no size and fills its parent, the 400 x 300 holder, not the screen.
    // "100%" for the corner sprite then gives (400, 300).
    EXPECT_EQ(first->getContentSize(), Size(400, 300));
    EXPECT_EQ(first->getChildByName("corner")->getPosition(), Vec2(400, 300));
    auto* level = Helper::seekByName<TextAtlas>(first, "level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getParent(), Helper::seekWidgetByName(first, "btn_level"));

    Node* second = holder->getChildByName("second");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isVisible());
    // Children written on the including node are added to the included tree.
    EXPECT_NE(second->getChildByName("extra"), nullptr);
    // The file is built anew for each inclusion; a shared button would compare equal here.
    EXPECT_NE(Helper::seekWidgetByName(second, "btn_level"), Helper::seekWidgetByName(first, "btn_level"));
}

// Two nodes share the name "target": a plain node one level down inside "a", and a button beside
// "a". Which one is found tells the searches apart.
TEST_F(LayoutLoaderTest, HelperSearchesDepthFirstAndSkipsNodesThatAreNotWidgets)
{
    RefPtr<Node> root = load(R"({"children": [
        {"name": "a", "children": [{"name": "target", "tag": 1}]},
        {"kind": "button", "name": "target", "tag": 2},
        {"kind": "text", "name": "caption", "text": "hi"}]})");
    ASSERT_NE(root, nullptr);
    // Depth first goes into "a" before looking at its sibling, so the deeper node with tag 1 comes
    // first; a search level by level would find the button.
    EXPECT_EQ(Helper::seekNodeByName(root, "target")->getTag(), 1);
    // The node with tag 1 is not a widget, so the widget search passes over it and reaches the
    // button.
    EXPECT_EQ(Helper::seekWidgetByName(root, "target")->getTag(), 2);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 2)->getName(), "target");
    EXPECT_EQ(Helper::seekNodeByName(root, "nothing"), nullptr);
    ASSERT_NE(root->getChildByName("caption"), nullptr);
    EXPECT_EQ(Helper::textOf(root->getChildByName("caption")), "hi");
    // A node that carries no text gives nullopt, which a caller can tell from an empty text.
    EXPECT_EQ(Helper::textOf(root), std::nullopt);
}

// A broken file: what it holds (nullptr: it does not exist), whether a tree still comes back,
// and the log line it must give.
struct BrokenCase {
    // Also becomes the last part of the test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* content;
    bool loads;
    // The whole line, compared for equality, with the test's own folder left out of the search
    // paths.
    const char* line;
};

// GoogleTest finds this by argument type when it prints a parameter, so it has to stay in the
// namespace of BrokenCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out)
{
    *out << brokenCase.name;
}

class LayoutLoaderFaults : public LayoutLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Loads one broken file by name and checks both outcomes: whether a tree came back, and whether
// the expected line was logged.
TEST_P(LayoutLoaderFaults, GiveOneClearLineAndASafeResult)
{
    const BrokenCase& broken = GetParam();
    // With no content the file is never written, which is how the "Missing" case gets a name that
    // leads nowhere.
    if (broken.content) {
        folder.write("Broken.csb", broken.content);
    }
    RefPtr<Node> root = LayoutLoader::createNode("Broken.csb");
    EXPECT_EQ(root != nullptr, broken.loads);
    std::vector<std::string> lines = logLines.take();
    // The test's own folder is the one search path a missing-resource line lists before the root.
    for (std::string& line : lines) {
        // Turns "search paths: /tmp/x/, resource root" into "search paths: resource root". The
        // folder name is different on each run, so the expected lines could not contain it. The 2
        // covers the comma and the space.
        if (const std::size_t at = line.find(folder.path() + ", "); at != std::string::npos) {
            line.erase(at, folder.path().size() + 2);
        }
    }
    // Looks for the line anywhere among those logged, so a fault may give further lines, such as
    // one for the missing file besides one for the skipped node.
    EXPECT_NE(std::find(lines.begin(), lines.end(), broken.line), lines.end())
        << "wanted: " << broken.line << "\ngot:\n" << ::testing::PrintToString(lines);
}

// In the expected lines, line and column count from 1 and the offset from 0: in "CutShort" the
// text is 27 bytes long, so the fault lies at offset 27, column 28. A node is shown by its path:
// "/" is the root, "/s" a child by name and "/[0]" an unnamed child by index. Broken JSON, a wrong
// top level, an unknown version or an unknown root kind gives no tree; faults further in cost just
// the key or the node. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutLoaderFaults,
    ::testing::Values(
        BrokenCase{"Missing", nullptr, false, R"(missing resource: layout "Broken.csb"; search paths: resource root)"},
        BrokenCase{"Empty", " \n", false, R"(LayoutLoader: cannot load "Broken.csb": the file is empty)"},
        BrokenCase{"MissingComma", "{\n  \"name\": \"a\"\n  \"tag\": 1\n}", false,
                   R"(LayoutLoader: cannot load "Broken.csb": not valid JSON at line 3, column 3 (offset 18): )"
                   R"(Missing a comma or '}' after an object member.)"},
        BrokenCase{"CutShort", R"({"children": [{"name": "a"})", false,
                   R"(LayoutLoader: cannot load "Broken.csb": not valid JSON at line 1, column 28 (offset 27): )"
                   R"(Missing a comma or ']' after an array element.)"},
        BrokenCase{"BadUtf8", "{\"name\": \"\xff\xfe\"}", false,
                   R"(LayoutLoader: cannot load "Broken.csb": not valid JSON at line 1, column 11 (offset 10): )"
                   R"(Invalid encoding in string.)"},
        BrokenCase{"TopLevelArray", "[{}]", false,
                   R"(LayoutLoader: cannot load "Broken.csb": the top level must be an object (the root node))"},
        BrokenCase{"OtherVersion", R"({"version": 2})", false,
                   R"(LayoutLoader: cannot load "Broken.csb": unsupported "version" (this reader knows version 1))"},
        BrokenCase{"UnknownRootKind", R"({"kind": "window"})", false,
                   R"(LayoutLoader: "Broken.csb" at /: unknown kind "window"; node skipped)"},
        BrokenCase{"UnknownKind", R"({"children": [{"kind": "slider", "name": "s"}, {"name": "b"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /s: unknown kind "slider"; node skipped)"},
        BrokenCase{"TagOfWrongType", R"({"children": [{"name": "a", "tag": "7"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /a: "tag" must be an integer from -2147483648 to 2147483647; ignored)"},
        BrokenCase{"KindNotAString", R"({"children": [{"kind": 3}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: "kind" must be a string; ignored)"},
        BrokenCase{"UnknownProperty", R"({"children": [{"kind": "sprite", "name": "t", "colour": "#FFFFFF"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /t: unknown property "colour" for kind "sprite"; ignored)"},
        BrokenCase{"PropertyOfAnotherKind", R"({"children": [{"kind": "panel", "image": "pic/logo.png"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: unknown property "image" for kind "panel"; ignored)"},
        BrokenCase{"BadPercent", R"({"children": [{"name": "p", "position": ["50", 10]}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /p: "position" must be [x, y] of numbers or percentages )"
                   R"(such as "50%" or "100%-20"; ignored)"},
        BrokenCase{"NegativeSize", R"({"children": [{"name": "n", "size": [-1, 10]}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /n: "size" must not be negative; ignored)"},
        BrokenCase{"BadColour", R"({"color": "#GG0000"})", true,
                   R"(LayoutLoader: "Broken.csb" at /: "color" must be a colour "#RRGGBB"; ignored)"},
        BrokenCase{"OpacityOutOfRange", R"({"opacity": 300})", true,
                   R"(LayoutLoader: "Broken.csb" at /: "opacity" must be an integer from 0 to 255; ignored)"},
        BrokenCase{"HugeNumber", R"({"rotation": 1e300})", true,
                   R"(LayoutLoader: "Broken.csb" at /: "rotation" must be a number; ignored)"},
        BrokenCase{"UnknownChoice", R"({"children": [{"kind": "text", "hAlign": "middle"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: "hAlign" must be one of "left", "center", "right", )"
                   R"(not "middle"; ignored)"},
        BrokenCase{"MissingFrame", R"({"source": "frame", "children": [{"kind": "sprite", "name": "go",
                   "image": "pic/go.png"}]})", true,
                   R"(missing resource: sprite frame "pic/go.png"; search paths: resource root; no atlas loaded; )"
                   R"(asked by "Broken.csb" at /go ("image"))"},
        BrokenCase{"MissingImageFile", R"({"children": [{"kind": "button", "normal": "nowhere.png"}]})", true,
                   R"(missing resource: image "nowhere.png"; search paths: resource root; asked by "Broken.csb" )"
                   R"(at /[0] ("normal"))"},
        BrokenCase{"TextAtlasWithoutMap", R"({"children": [{"kind": "textAtlas", "name": "n", "text": "5"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /n: a text atlas needs a "charMap" image, "itemWidth" and )"
                   R"("itemHeight"; it draws nothing)"},
        BrokenCase{"ChildrenNotAnArray", R"({"children": {"name": "a"}})", true,
                   R"(LayoutLoader: "Broken.csb" at /: "children" must be an array of nodes; ignored)"},
        BrokenCase{"ChildNotAnObject", R"({"children": [1]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: a node must be an object; skipped)"},
        BrokenCase{"PageThatIsNotAPanel", R"({"children": [{"kind": "pageView", "name": "pv", "children": [
                   {"kind": "sprite", "name": "s"}]}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /pv/s: a page view holds only panels; node skipped)"},
        BrokenCase{"FileWithoutName", R"({"children": [{"kind": "file"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: a node of kind "file" needs "file", the name of a )"
                   R"(layout file; node skipped)"},
        BrokenCase{"IncludesItself", R"({"children": [{"kind": "file", "file": "Broken.csb", "name": "again"}]})",
                   true, R"(LayoutLoader: "Broken.csb" at /again: "Broken.csb" would include itself; node skipped)"},
        BrokenCase{"RatioEntriesNotAnArray", R"({"byRatio": {"ratio": [0, 9]}})", true,
                   R"(LayoutLoader: "Broken.csb" at /: "byRatio" must be an array of objects with "ratio": )"
                   R"([low, high]; ignored)"},
        BrokenCase{"RatioEntryWithoutRange", R"({"byRatio": [{"position": [1, 2]}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /: a "byRatio" entry must be an object with "ratio": )"
                   R"([low, high] of numbers; skipped)"},
        BrokenCase{"RatioEntryChangingTheKind", R"({"byRatio": [{"ratio": [0, 9], "kind": "sprite"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /: a "byRatio" entry cannot change "kind", "file", )"
                   R"("children" or "byRatio"; key ignored)"},
        BrokenCase{"IncludesAMissingFile", R"({"children": [{"kind": "file", "file": "Gone.csb"}]})", true,
                   R"(LayoutLoader: "Broken.csb" at /[0]: layout "Gone.csb" could not be loaded; node skipped)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The first "byRatio" entry whose range (low, high] holds the screen's height / width puts its
// keys over the node's, percentages taken as usual; an included file sees the outer screen.
TEST_F(LayoutLoaderTest, RatioEntriesFollowTheShapeOfTheScreen)
{
    // The holder that includes this file is 100 x 100, a ratio of 1, which lies inside the range.
    // If the holder's shape were used, "inner" would move to (1, 1) on every screen; the tall
    // screens below expect (0, 0).
    folder.write("Slot.csb", R"({"children": [{"name": "inner", "position": [0, 0],
        "byRatio": [{"ratio": [0, 1.49], "position": [1, 1]}]}]})");
    // The second and third ranges overlap around 1.5 on purpose: at that ratio the third entry
    // matches too, and its (-1, -1) would show if the first match did not win.
    const char* const layout = R"({"children": [
        {"name": "slot", "position": ["50%", 0], "size": ["100%", "100%"], "visible": true,
         "byRatio": [{"ratio": [0, 1.49], "position": ["50%+125", 0], "visible": false},
                     {"ratio": [1.49, 1.51], "position": ["50%+80", 7]},
                     {"ratio": [1.495, 1.505], "position": [-1, -1]}],
         "children": [{"name": "child", "position": ["50%", 0]}]},
        {"name": "holder", "size": [100, 100], "children": [{"kind": "file", "file": "Slot.csb"}]}]})";
    // A screen size with what must follow from it: position and visibility of "slot", and position
    // of "inner" in the included file.
    struct Shape {
        Size screen;
        Vec2 slot;
        bool visible;
        Vec2 inner;
    };
    // The ratios are about 1.78 (no entry), 1.33 (first), 1.5 (second) and 1.6 (no entry). At
    // 1000.5 wide, "50%+125" gives 500.25 + 125 = 625.25; at 1334 / 1.5 wide, "50%+80" gives half
    // of that width plus 80.
    for (const Shape& shape : {Shape{{750, 1334}, {375, 0}, true, {0, 0}},
                               Shape{{1000.5f, 1334}, {625.25f, 0}, false, {1, 1}},
                               Shape{{1334 / 1.5f, 1334}, {1334 / 3.0f + 80, 7}, true, {0, 0}},
                               Shape{{1334 / 1.6f, 1334}, {1334 / 3.2f, 0}, true, {0, 0}}}) {
        SCOPED_TRACE(shape.screen.width);
        RefPtr<Node> root = LayoutLoader::createNodeFromString(layout, "Shapes.csb", shape.screen);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(logLines.take(), std::vector<std::string>{});
        Node* slot = root->getChildByName("slot");
        // The widths come from divisions that floats cannot hold exactly, so x is compared within
        // a small margin while y can be compared exactly.
        EXPECT_NEAR(slot->getPositionX(), shape.slot.x, 1e-3);
        EXPECT_EQ(slot->getPositionY(), shape.slot.y);
        EXPECT_EQ(slot->isVisible(), shape.visible);
        // The slot spans the full screen width whichever entry applies, so half of it is half the
        // screen; an entry that moves the slot must not shift its child within it.
        EXPECT_NEAR(slot->getChildByName("child")->getPositionX(), shape.screen.width / 2, 1e-3);
        EXPECT_EQ(Helper::seekByName<Node>(root, "inner")->getPosition(), shape.inner);
    }
}

// Three bad values on one button: each must fall back on its own, without taking the button or its
// good position along. The slider beside it is dropped whole, which leaves one child.
TEST_F(LayoutLoaderTest, BadValuesKeepTheirDefaultsAndTheRestStillLoads)
{
    RefPtr<Node> root = load(R"({"children": [
        {"kind": "slider", "name": "gone"},
        {"kind": "button", "name": "b", "tag": "x", "opacity": -1, "touch": "yes", "position": [10, 20]}]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    auto* button = root->getChildByName<Button*>("b");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(button->getOpacity(), 255);
    // "yes" is not a boolean, so the button keeps its default and still takes touches.
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(button->getPosition(), Vec2(10, 20));
}

// The example of docs/layout-format.md must stay a layout the loader understands: with none of
// its images at hand, the only complaints allowed are missing files and frames.
TEST_F(LayoutLoaderTest, DocumentedExampleUsesOnlyKnownKeys)
{
    // TW_SOURCE_DIR has to be a string literal, as it is joined to the path at compile time. An
    // unreadable file gives an empty text, which the check for the fence then reports.
    std::string doc = testing::TempFolder::read(TW_SOURCE_DIR "/docs/layout-format.md");
    std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Steps over the opening fence: three backticks, "json" and the newline make 8 characters.
    start += 8;
    std::string example = doc.substr(start, doc.find("```", start) - start);

    RefPtr<Node> root = load(example);
    ASSERT_NE(root, nullptr);
    EXPECT_NE(Helper::seekWidgetByName(root, "btn_music_off"), nullptr);
    for (const std::string& line : logLines.take()) {
        // The two forms allowed are the missing-resource prefix and the line for an included
        // layout that could not be loaded. An unknown key or a bad value gives neither and fails
        // the test.
        bool missingAsset = line.starts_with(MissingResources::kPrefix) ||
                            line.find("could not be loaded") != std::string::npos;
        EXPECT_TRUE(missingAsset) << line;
    }
}

TEST_F(LayoutLoaderTest, HostileNestingIsCutWithoutCrashing)
{
    // Builds 100 objects, each the single child of the one before, around an innermost "{}": 101
    // levels, well past the limit of 64.
    std::string deepNodes;
    for (int i = 0; i < 100; ++i) {
        deepNodes += R"({"children": [)";
    }
    deepNodes += "{}";
    for (int i = 0; i < 100; ++i) {
        deepNodes += "]}";
    }
    RefPtr<Node> root = load(deepNodes);
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Every level has at most one child, so following the first child walks the whole chain.
    for (Node* node = root; !node->getChildren().empty(); node = node->getChildren().front()) {
        ++depth;
    }
    // The loop counts steps, not nodes: 64 levels with the root as the first make 63 steps down.
    EXPECT_EQ(depth, 63);
    EXPECT_TRUE(logLines.contains("nodes nested deeper than 64 levels; skipped"));

    // A parser that calls itself for each bracket would go 100000 calls deep here and could run
    // out of stack; the text has to be refused with an ordinary null result.
    EXPECT_EQ(load(std::string(100000, '[') + std::string(100000, ']')), nullptr);
}

}  // namespace
}  // namespace tw::ui
