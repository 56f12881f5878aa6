/*
 * Sends touches through the director and checks how widgets answer them: which phases and clicks
 * they report, which image a button shows, and which widget or listener gets the touch. Most tests
 * place a button over the square from (100, 100) to (200, 200), attach a Recorder and compare its
 * string after the touches. A scene-level listener counts the touches that pass the widgets. State
 * set on a widget takes part in the next touch, so the order of setters and taps is part of each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiFixture.h"

namespace tw::ui {
namespace {

// Records what a widget reports as one string: "B" began, "M" moved, "E" ended, "C" canceled,
// "click" for the click.
struct Recorder {
    std::string events;

    // Both listeners keep a pointer to this recorder, so it must outlive the last touch sent to
    // the widget.
    void attach(Widget* widget)
    {
        widget->addTouchEventListener([this](Ref*, TouchEventType type) {
            static const char* const names[] = {"B", "M", "E", "C"};
            // The enum value is the index, so the order of the names must match the order of
            // TouchEventType.
            add(names[static_cast<int>(type)]);
        });
        widget->addClickEventListener([this](Ref*) { add("click"); });
    }
    // Puts one space between events and none before the first, which gives strings such as "B E
    // click".
    void add(const std::string& event) { events += (events.empty() ? "" : " ") + event; }
};

class WidgetTest : public testing::UiFixture {
protected:
    // A 100 x 100 widget whose bottom-left corner is at (100, 100).
    Button* addButton(Node* parent)
    {
        // The position is that of the button's centre: 150 minus and plus half of 100 gives 100
        // and 200.
        Button* button = Button::create();
        button->setContentSize(Size(100, 100));
        button->setPosition(150, 150);
        parent->addChild(button);
        return button;
    }

    // A scene-level listener under everything: tells whether a touch got through.
    void listenBelow()
    {
        TouchListener* listener = TouchListener::create();
        // Only the began phase is counted, so a down and up pair adds at most one.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBelow;
            return true;
        };
        // Scene graph priority asks nodes in front first. The scene lies behind its children, so
        // the count rises only when no widget has swallowed the touch.
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene.get());
    }

    int touchesBelow = 0;
};

// A sequence of touch phases with their places, and the Recorder string it must produce.
struct TouchCase {
    const char* name;
    std::vector<std::pair<EventTouch::EventCode, Vec2>> phases;
    const char* expected;
};

void PrintTo(const TouchCase& touchCase, std::ostream* out)
{
    *out << touchCase.name;
}

class WidgetTouchPhases : public WidgetTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(WidgetTouchPhases, ReportsPhasesAndClicksOnlyOnReleaseInside)
{
    Recorder recorder;
    recorder.attach(addButton(scene.get()));
    for (const auto& [code, location] : GetParam().phases) {
        touch(code, location.x, location.y);
    }
    EXPECT_EQ(recorder.events, GetParam().expected);
}

using Code = EventTouch::EventCode;
const Vec2 kInside{150, 150};
// The top right corner of the button, which still counts as a hit.
const Vec2 kEdge{200, 200};
const Vec2 kOutside{260, 150};

// Where the finger is released decides the click, not where it went in between: leaving and coming
// back still clicks. A release outside is reported as "C" instead of "E". A touch that began
// outside reports nothing, even if it moves onto the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetTouchPhases,
    ::testing::Values(
        TouchCase{"TapInside", {{Code::BEGAN, kInside}, {Code::ENDED, kInside}}, "B E click"},
        TouchCase{"TapOnTheEdge", {{Code::BEGAN, kEdge}, {Code::ENDED, kEdge}}, "B E click"},
        TouchCase{"MoveInside", {{Code::BEGAN, kInside}, {Code::MOVED, {160, 170}}, {Code::ENDED, {160, 170}}},
                  "B M E click"},
        TouchCase{"ReleaseOutside", {{Code::BEGAN, kInside}, {Code::MOVED, kOutside}, {Code::ENDED, kOutside}},
                  "B M C"},
        TouchCase{"OutAndBackIn",
                  {{Code::BEGAN, kInside}, {Code::MOVED, kOutside}, {Code::MOVED, kInside}, {Code::ENDED, kInside}},
                  "B M M E click"},
        TouchCase{"BeganOutside", {{Code::BEGAN, kOutside}, {Code::MOVED, kInside}, {Code::ENDED, kInside}}, ""},
        TouchCase{"Cancelled", {{Code::BEGAN, kInside}, {Code::CANCELLED, kInside}}, "B C"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WidgetTest, HighlightFollowsTheFingerAndButtonShowsStateImages)
{
    addFrame("up.png", 100, 100);
    addFrame("down.png", 100, 100);
    addFrame("off.png", 100, 100);
    Button* button = addButton(scene.get());
    button->loadTextures("up.png", "down.png", "off.png", TextureResType::PLIST);

    down(150, 150);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentTextureName(), "down.png");
    // This point is off the button, so the highlight and the pressed image must go while the
    // finger is still down.
    move(300, 300);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentTextureName(), "up.png");
    up(300, 300);

    button->setBright(false);
    EXPECT_EQ(button->getCurrentTextureName(), "off.png");
    // Brightness is restored first, so that the next check shows the effect of setEnabled alone.
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentTextureName(), "off.png");
}

TEST_F(WidgetTest, ButtonWithoutPressedImageShowsNormalOneAndZoomsWhenAsked)
{
    addFrame("up.png", 50, 40);
    Button* button = Button::create("up.png", "", "", TextureResType::PLIST);
    button->setPosition(150, 150);
    button->setPressedActionEnabled(true);
    scene->addChild(button);
    // No size was set, so the button takes that of its image.
    EXPECT_EQ(button->getContentSize(), Size(50, 40));

    down(150, 150);
    EXPECT_EQ(button->getCurrentTextureName(), "up.png");
    // The zoom is read from the draw list, which needs a frame after the press.
    runFrames(1);
    const DrawList& list = Director::getInstance()->drawList();
    ASSERT_EQ(list.count(DrawCommand::Kind::TEXTURED_QUAD), 1u);
    const DrawCommand& quad = list.commands().front();
    // Corners 0 and 1 span the width of the quad. Pressing enlarges it by a tenth, from 50 to 55,
    // and the tolerance allows for float rounding.
    EXPECT_NEAR(quad.corners[1].x - quad.corners[0].x, 55.0f, 1e-3f);
    up(150, 150);
}

TEST_F(WidgetTest, MissingImageKeepsThePreviousOneWithALine)
{
    addFrame("up.png", 50, 40);
    Button* button = Button::create("up.png", "", "", TextureResType::PLIST);
    // Capture starts after the button is created, so only lines from the failed load are compared.
    ScopedLogCapture lines;
    button->loadTextureNormal("gone.png", TextureResType::PLIST);
    // The whole vector is compared, so an extra log line fails the test as well as a wrong one.
    EXPECT_EQ(lines.take(), std::vector<std::string>{
                                 R"(missing resource: sprite frame "gone.png"; search paths: resource root; no atlas )"
                                 R"(loaded; asked by a Button)"});
    EXPECT_EQ(button->getCurrentTextureName(), "up.png");
    EXPECT_EQ(button->getContentSize(), Size(50, 40));
}

TEST_F(WidgetTest, WidgetsThatMustNotTakeTouchesLetThemThrough)
{
    listenBelow();
    Recorder recorder;
    Button* button = addButton(scene.get());
    recorder.attach(button);

    button->setEnabled(false);
    down(150, 150);
    up(150, 150);
    // Each setting is undone before the next is tried, so each tap is blocked by one cause only.
    button->setEnabled(true);
    button->setTouchEnabled(false);
    down(150, 150);
    up(150, 150);
    button->setTouchEnabled(true);
    button->setVisible(false);
    down(150, 150);
    up(150, 150);

    EXPECT_EQ(recorder.events, "");
    // One for each of the three taps.
    EXPECT_EQ(touchesBelow, 3);
}

TEST_F(WidgetTest, HiddenAncestorHidesTheWidgetFromTouches)
{
    Node* group = Node::create();
    scene->addChild(group);
    Recorder recorder;
    recorder.attach(addButton(group));
    // The button itself stays visible and enabled; only its parent changes.
    group->setVisible(false);
    down(150, 150);
    up(150, 150);
    group->setVisible(true);
    down(150, 150);
    up(150, 150);
    // The events come from the second tap alone.
    EXPECT_EQ(recorder.events, "B E click");
}

TEST_F(WidgetTest, SwallowingDecidesWhetherWidgetsBelowGetTheTouch)
{
    listenBelow();
    Recorder lower;
    Recorder upper;
    lower.attach(addButton(scene.get()));
    // Added later over the same square, so it lies above the first button and is asked first.
    Button* top = addButton(scene.get());
    upper.attach(top);

    down(150, 150);
    up(150, 150);
    EXPECT_EQ(upper.events, "B E click");
    EXPECT_EQ(lower.events, "");
    EXPECT_EQ(touchesBelow, 0);

    // Swallowing is on by default, as the first tap showed. With it off, both buttons report the
    // same tap.
    top->setSwallowTouches(false);
    down(150, 150);
    up(150, 150);
    EXPECT_EQ(upper.events, "B E click B E click");
    EXPECT_EQ(lower.events, "B E click");
}

TEST_F(WidgetTest, TouchEnabledPanelTakesTheTouchesOnIt)
{
    listenBelow();
    Recorder button;
    button.attach(addButton(scene.get()));
    Layout* panel = Layout::create();
    panel->setContentSize(Size(750, 1334));
    scene->addChild(panel);

    // A new panel does not take touches, so this tap reaches the button although the panel covers
    // it.
    down(150, 150);
    up(150, 150);
    EXPECT_EQ(button.events, "B E click");

    panel->setTouchEnabled(true);
    down(150, 150);
    up(150, 150);
    // Unchanged from the first tap, because the panel now keeps the touch.
    EXPECT_EQ(button.events, "B E click");
    // Zero after both taps: the button swallowed the first and the panel the second.
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(WidgetTest, ClippingPanelCutsTouchesOfItsChildren)
{
    Layout* panel = Layout::create();
    panel->setContentSize(Size(160, 160));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    Recorder recorder;
    recorder.attach(addButton(panel));

    down(180, 180);  // on the button, outside the panel
    up(180, 180);
    // This point lies in both the 160 x 160 panel and the button, so only this tap is reported.
    down(120, 120);
    up(120, 120);
    EXPECT_EQ(recorder.events, "B E click");
}

TEST_F(WidgetTest, WidgetRemovedByItsOwnClickStaysAliveForTheCallback)
{
    Button* button = addButton(scene.get());
    std::string seen;
    button->addClickEventListener([&seen](Ref* sender) {
        auto* self = static_cast<Button*>(sender);
        // Takes the button away from its parent while its own click is being delivered.
        self->removeFromParent();
        // Replaces the very function that is running. The next line still uses the captured
        // reference and the button, so both the callback and the widget have to be kept alive
        // until the call returns.
        self->addClickEventListener(nullptr);
        seen = self->getKind();
    });
    down(150, 150);
    up(150, 150);
    runFrames(1);
    EXPECT_EQ(seen, "Button");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace tw::ui
