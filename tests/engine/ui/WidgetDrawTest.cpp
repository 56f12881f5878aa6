/*
 * Checks what widgets put into the director's draw list once a frame has run. A test registers
 * made-up sprite frames, builds widgets under the fixture's scene, and gets the recorded commands
 * through drawFrame. It then compares their kinds, order, corners, clip rectangles, colours and
 * text. The loading bar runs through a table of cases, while the panel and the button have one
 * test each. Widgets must be in the scene before the frame runs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/scene/DrawList.h"
#include "engine/scene/FontMetrics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "tests/engine/ui/UiFixture.h"

namespace tw::ui {
namespace {

class WidgetDrawTest : public testing::UiFixture {
protected:
    // The result refers to the director's own list, so read it before running another frame.
    static const DrawList& drawFrame()
    {
        runFrames(1);
        return Director::getInstance()->drawList();
    }
};

// One bar setting and the horizontal span expected for it. Equal fromX and toX stand for a bar
// that draws nothing.
struct BarCase {
    const char* name;
    float percent;
    LoadingBar::Direction direction;
    float fromX;
    float toX;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BarCase;
// a failure then prints the case name instead of raw bytes.
void PrintTo(const BarCase& barCase, std::ostream* out)
{
    *out << barCase.name;
}

class LoadingBarDraw : public WidgetDrawTest, public ::testing::WithParamInterface<BarCase> {};

// A 300 x 20 bar with its bottom-left corner at the origin: the quad and the part of the image
// it shows both cover [fromX, toX).
TEST_P(LoadingBarDraw, ShowsTheLeadingPartOfItsImage)
{
    addFrame("bar.png", 300, 20);
    LoadingBar* bar = LoadingBar::create("bar.png", TextureResType::PLIST, GetParam().percent);
    bar->setDirection(GetParam().direction);
    bar->setAnchorPoint(Vec2::ZERO);
    scene->addChild(bar);

    const DrawList& list = drawFrame();
    // An empty bar must leave out the quad altogether, not draw one of zero width. Returning here
    // also keeps front() away from an empty list.
    if (GetParam().fromX == GetParam().toX) {
        EXPECT_EQ(list.count(DrawCommand::Kind::TEXTURED_QUAD), 0u);
        return;
    }
    ASSERT_EQ(list.count(DrawCommand::Kind::TEXTURED_QUAD), 1u);
    const DrawCommand& quad = list.commands().front();
    // Corner 0 gives the left edge, corner 2 the right and top edges. For RightForty, 40 percent
    // of 300 is 120, so the span is 180 to 300.
    EXPECT_FLOAT_EQ(quad.corners[0].x, GetParam().fromX);
    EXPECT_FLOAT_EQ(quad.corners[2].x, GetParam().toX);
    EXPECT_FLOAT_EQ(quad.corners[2].y, 20.0f);
    EXPECT_FLOAT_EQ(quad.sourceRect.getMinX(), GetParam().fromX);
    EXPECT_FLOAT_EQ(quad.sourceRect.getMaxX(), GetParam().toX);
    EXPECT_FLOAT_EQ(quad.sourceRect.size.height, 20.0f);
}

// Percentages outside 0 to 100 are expected to clamp: 250 draws like 100, and -5 like 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingBarDraw,
    ::testing::Values(BarCase{"LeftForty", 40, LoadingBar::Direction::LEFT, 0, 120},
                      BarCase{"RightForty", 40, LoadingBar::Direction::RIGHT, 180, 300},
                      BarCase{"Full", 100, LoadingBar::Direction::LEFT, 0, 300},
                      BarCase{"AboveHundredIsFull", 250, LoadingBar::Direction::RIGHT, 0, 300},
                      BarCase{"Empty", 0, LoadingBar::Direction::LEFT, 0, 0},
                      BarCase{"NegativeIsEmpty", -5, LoadingBar::Direction::LEFT, 0, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WidgetDrawTest, ClippingPanelWrapsItsBackgroundAndChildrenInAClip)
{
    addFrame("dot.png", 10, 10);
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 100));
    panel->setPosition(50, 60);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(Color3B(1, 2, 3));
    panel->setBackGroundColorOpacity(128);
    panel->setClippingEnabled(true);
    panel->addChild(Button::create("dot.png", "", "", TextureResType::PLIST));
    scene->addChild(panel);

    const std::vector<DrawCommand>& commands = drawFrame().commands();
    // The button has no title, so it adds a single quad; with the background and the clip pair
    // that makes four.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::CLIP_PUSH);
    EXPECT_EQ(commands[0].clipRect, Rect(50, 60, 200, 100));
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::COLOR_QUAD);
    // The background opacity is expected as the alpha of the colour.
    EXPECT_EQ(commands[1].color, Color4B(1, 2, 3, 128));
    EXPECT_EQ(commands[2].kind, DrawCommand::Kind::TEXTURED_QUAD);
    EXPECT_EQ(commands[3].kind, DrawCommand::Kind::CLIP_POP);
}

TEST_F(WidgetDrawTest, ButtonDrawsItsImageStretchedAndItsTitleCentred)
{
    addFrame("btn.png", 50, 20);
    Button* button = Button::create("btn.png", "", "", TextureResType::PLIST);
    // Set after creation, so the 50 x 20 image has to stretch to 200 x 80.
    button->setContentSize(Size(200, 80));
    button->setAnchorPoint(Vec2::ZERO);
    button->setTitleText("Play");
    scene->addChild(button);

    const std::vector<DrawCommand>& commands = drawFrame().commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, DrawCommand::Kind::TEXTURED_QUAD);
    EXPECT_FLOAT_EQ(commands[0].corners[2].x, 200.0f);
    EXPECT_FLOAT_EQ(commands[0].corners[2].y, 80.0f);
    EXPECT_EQ(commands[1].kind, DrawCommand::Kind::TEXT);
    EXPECT_EQ(commands[1].text, "Play");
    // Measured with the button's own font size, so half of it is the title's middle in text
    // coordinates. The command's transform must carry that point to (100, 40), the middle of the
    // button.
    Size text = FontMetrics::current().measure("Play", "", button->getTitleFontSize());
    Vec2 titleCentre = commands[1].transform.apply(Vec2(text.width / 2, text.height / 2));
    EXPECT_FLOAT_EQ(titleCentre.x, 100.0f);
    EXPECT_FLOAT_EQ(titleCentre.y, 40.0f);
}

}  // namespace
}  // namespace tw::ui
