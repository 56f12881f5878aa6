/*
 * Checks how key events travel through the dispatcher and how the input mode follows the latest
 * kind of input. Keys take the same road as touches, from negative priorities through the drawn
 * nodes to positive ones, but stop at the first listener that returns true. Test listeners log the
 * key and answer from a list of keys they use. The input mode is global state, so the fixture sets
 * it back to touch before a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputMode.h"

namespace tw {
namespace {

class FakeNode : public Ref {};

// A dispatcher whose draw order the test sets (top first), with a log of the key calls.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dispatcher.setDrawOrderSource([this](std::vector<Ref*>& topFirst) {
            topFirst.assign(drawnTopFirst.begin(), drawnTopFirst.end());
        });
        // The mode is static and would otherwise carry over from an earlier test, which would
        // spoil the count of announced changes.
        setMode(false);
    }
    void TearDown() override
    {
        dispatcher.removeAllEventListeners();
        AutoreleasePool::getInstance().clear();
    }

    // A listener that logs "name:down KEY" / "name:up KEY" and uses the keys in `uses`.
    KeyboardListener* listener(const std::string& name, std::vector<KeyCode> uses = {})
    {
        KeyboardListener* keys = KeyboardListener::create();
        // Makes one callback per phase, so down and up share the same logic. The inner lambda
        // copies name and uses, since the arguments are gone by the time a key arrives, and
        // returns true when the key is in uses, which ends its journey.
        auto hear = [this, name, uses](const char* phase) {
            return [this, name, uses, phase](EventKeyboard* event, Event*) {
                calls.push_back(name + ":" + phase + " " + keyName(event->getKeyCode()));
                return std::find(uses.begin(), uses.end(), event->getKeyCode()) != uses.end();
            };
        };
        keys->onKeyPressed = hear("down");
        keys->onKeyReleased = hear("up");
        return keys;
    }

    // Sends a full stroke. The release goes out whether or not the press was used, and it is
    // routed on its own from the first listener.
    void press(KeyCode code, unsigned modifiers = MOD_NONE)
    {
        EventKeyboard down(code, true, modifiers);
        dispatcher.dispatchKeyboardEvent(&down);
        EventKeyboard up(code, false, modifiers);
        dispatcher.dispatchKeyboardEvent(&up);
    }

    void setMode(bool keyboard)
    {
        InputMode::setKeyboard(keyboard);
    }

    EventDispatcher dispatcher;
    FakeNode below;
    FakeNode above;
    FakeNode hidden;
    // hidden is left out on purpose: a listener on it is registered but has no place in the draw
    // order.
    std::vector<Ref*> drawnTopFirst{&above, &below};
    std::vector<std::string> calls;
};

TEST_F(KeyboardTest, KeysGoInTouchOrderUntilOneIsUsed)
{
    struct Case {
        const char* name;
        KeyCode key;
        std::vector<std::string> expected;
    } cases[] = {
        {"nobody uses it: everyone hears it, in order", KeyCode::TAB,
         {"fixed-1:down Tab", "above:down Tab", "below:down Tab", "fixed+1:down Tab", "fixed-1:up Tab", "above:up Tab",
          "below:up Tab", "fixed+1:up Tab"}},
        {"the top node uses it: those after it do not hear it", KeyCode::ESCAPE,
         {"fixed-1:down Escape", "above:down Escape", "fixed-1:up Escape", "above:up Escape"}},
        {"a fixed listener before the scene uses it", KeyCode::F11, {"fixed-1:down F11", "fixed-1:up F11"}},
        {"the lower node uses it: the fixed listener after it misses it", KeyCode::ENTER,
         {"fixed-1:down Return", "above:down Return", "below:down Return", "fixed-1:up Return", "above:up Return",
          "below:up Return"}},
    };
    // Added in mixed order, so the log proves the sorting. The listener on hidden also uses
    // Escape, yet it appears in no expected list. For Enter, fixed-1 and above pass the key on and
    // below uses it, so fixed+1 gets neither the press nor the release.
    dispatcher.addEventListenerWithFixedPriority(listener("fixed+1"), 1);
    dispatcher.addEventListenerWithSceneGraphPriority(listener("below", {KeyCode::ENTER}), &below);
    dispatcher.addEventListenerWithSceneGraphPriority(listener("hidden", {KeyCode::ESCAPE}), &hidden);
    dispatcher.addEventListenerWithSceneGraphPriority(listener("above", {KeyCode::ESCAPE}), &above);
    dispatcher.addEventListenerWithFixedPriority(listener("fixed-1", {KeyCode::F11}), -1);
    for (const Case& c : cases) {
        calls.clear();
        press(c.key);
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

TEST_F(KeyboardTest, HiddenPausedOrDisabledListenersHearNothing)
{
    // The paused listener is also the one that must speak up at the end, which shows that resuming
    // the node and enabling input again both restore it.
    KeyboardListener* paused = listener("paused");
    dispatcher.addEventListenerWithSceneGraphPriority(listener("hidden"), &hidden);
    dispatcher.addEventListenerWithSceneGraphPriority(paused, &below);
    dispatcher.pauseEventListenersForTarget(&below);
    press(KeyCode::SPACE);
    EXPECT_TRUE(calls.empty());

    dispatcher.resumeEventListenersForTarget(&below);
    // Despite its name, this switch holds back key events as well.
    dispatcher.setTouchesEnabled(false);  // a scene transition
    press(KeyCode::SPACE);
    EXPECT_TRUE(calls.empty());
    dispatcher.setTouchesEnabled(true);
    press(KeyCode::SPACE);
    EXPECT_EQ(calls, (std::vector<std::string>{"paused:down Space", "paused:up Space"}));
}

TEST_F(KeyboardTest, AListenerRemovedByAKeyHearsNoMore)
{
    KeyboardListener* later = listener("below");
    KeyboardListener* closing = KeyboardListener::create();
    // Returns false so that the key would travel on to below. The silence of below therefore comes
    // from the removal and not from the key being used.
    closing->onKeyPressed = [this, later](EventKeyboard*, Event*) {
        calls.push_back("above closes");
        dispatcher.removeEventListener(later);
        return false;
    };
    dispatcher.addEventListenerWithSceneGraphPriority(closing, &above);
    dispatcher.addEventListenerWithSceneGraphPriority(later, &below);
    EventKeyboard down(KeyCode::ESCAPE, true);
    dispatcher.dispatchKeyboardEvent(&down);
    EXPECT_EQ(calls, (std::vector<std::string>{"above closes"}));
}

TEST_F(KeyboardTest, ModifiersArriveWithTheKey)
{
    unsigned seen = MOD_NONE;
    KeyboardListener* keys = KeyboardListener::create();
    // Only the pressed callback is set, so the release that press() also sends does not touch
    // seen. The three has-methods are compared with the raw bits of the same event.
    keys->onKeyPressed = [&seen](EventKeyboard* event, Event*) {
        seen = event->getModifiers();
        EXPECT_TRUE(event->isPressed());
        EXPECT_EQ(event->hasCtrl(), (seen & MOD_CTRL) != 0);
        EXPECT_EQ(event->hasShift(), (seen & MOD_SHIFT) != 0);
        EXPECT_EQ(event->hasAlt(), (seen & MOD_ALT) != 0);
        return true;
    };
    dispatcher.addEventListenerWithFixedPriority(keys, 1);
    // The braces give the entries one common type, which the initializer list needs; two of them
    // would otherwise be enum or int values.
    for (unsigned modifiers : {unsigned{MOD_NONE}, unsigned{MOD_CTRL | MOD_SHIFT}, unsigned{MOD_ALT}}) {
        press(KeyCode::KEY_Z, modifiers);
        EXPECT_EQ(seen, modifiers);
    }
}

TEST_F(KeyboardTest, InputModeFollowsTheLastInputAndAnnouncesChanges)
{
    int announced = 0;
    dispatcher.addCustomEventListener(InputMode::kChangedEvent, [&announced](EventCustom*) { ++announced; });
    Touch touch;
    auto touchPhase = [this, &touch](EventTouch::EventCode code) {
        EventTouch event(code, {&touch});
        dispatcher.dispatchTouchEvent(&event);
    };
    // The steps build on each other: keyboard is the mode after a step and announced is the
    // running total of change events. Reordering or dropping a step shifts the numbers of those
    // after it.
    struct Step {
        const char* name;
        std::function<void()> input;
        bool keyboard;
        int announced;
    } steps[] = {
        {"a key press", [this] { press(KeyCode::DOWN); }, true, 1},
        {"another key: no change", [this] { press(KeyCode::UP); }, true, 1},
        {"a touch began", [&] { touchPhase(EventTouch::EventCode::BEGAN); }, false, 2},
        {"the touch ends: no change", [&] { touchPhase(EventTouch::EventCode::ENDED); }, false, 2},
        {"a key going up alone is no key use", [this] {
             EventKeyboard up(KeyCode::LEFT, false);
             dispatcher.dispatchKeyboardEvent(&up);
         }, false, 2},
        {"the pointer moving (front end)", [this] { press(KeyCode::TAB); dispatcher.setInputMode(false); }, false, 4},
        {"a key pressing a button with a made-up touch stays a key", [&] {
             press(KeyCode::ENTER);
             // While this object lives, the touch below does not switch the mode. Enter has raised
             // the total to 5, and without the guard the began phase would make it 6 and leave the
             // mode on touch.
             InputMode::Keep keep;
             touchPhase(EventTouch::EventCode::BEGAN);
             touchPhase(EventTouch::EventCode::ENDED);
         }, true, 5},
    };
    for (const Step& step : steps) {
        step.input();
        EXPECT_EQ(InputMode::isKeyboard(), step.keyboard) << step.name;
        EXPECT_EQ(announced, step.announced) << step.name;
    }
}

TEST(KeyCodeTest, NamesDigitsAndConfirmKeys)
{
    // digit is -1 for keys that are not digits; the keypad digits give the same numbers as the
    // main row. Two names may lead to one key, as "Return" and "enter" do, and case does not
    // matter in "keypad 5". Names must match as a whole: "10" and "Keypad" give NONE.
    struct Case {
        const char* name;
        KeyCode code;
        int digit;
        bool confirm;
    } cases[] = {
        {"Escape", KeyCode::ESCAPE, -1, false},     {"Return", KeyCode::ENTER, -1, true},
        {"enter", KeyCode::ENTER, -1, true},        {"Space", KeyCode::SPACE, -1, true},
        {"Keypad Enter", KeyCode::KEYPAD_ENTER, -1, true}, {"Left", KeyCode::LEFT, -1, false},
        {"a", KeyCode::KEY_A, -1, false},           {"Z", KeyCode::KEY_Z, -1, false},
        {"0", KeyCode::DIGIT_0, 0, false},          {"9", KeyCode::DIGIT_9, 9, false},
        {"Keypad 0", KeyCode::KEYPAD_0, 0, false},  {"keypad 5", KeyCode::KEYPAD_5, 5, false},
        {"Keypad 9", KeyCode::KEYPAD_9, 9, false},  {"F11", KeyCode::F11, -1, false},
        {"Backspace", KeyCode::BACKSPACE, -1, false}, {"Delete", KeyCode::DELETE, -1, false},
        {"Tab", KeyCode::TAB, -1, false},
        {"", KeyCode::NONE, -1, false},             {"Keypad", KeyCode::NONE, -1, false},
        {"10", KeyCode::NONE, -1, false},           {"Ctrl", KeyCode::NONE, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
        EXPECT_EQ(digitOf(c.code), c.digit) << c.name;
        EXPECT_EQ(isConfirm(c.code), c.confirm) << c.name;
    }
    // Walks the enum by number, so it relies on the values from ESCAPE to KEYPAD_ENTER having no
    // gaps. A key added outside that range would not be checked for a name that leads back to it.
    for (int code = static_cast<int>(KeyCode::ESCAPE); code <= static_cast<int>(KeyCode::KEYPAD_ENTER); ++code) {
        const auto key = static_cast<KeyCode>(code);
        EXPECT_EQ(keyCodeFromName(keyName(key)), key) << keyName(key);
    }
}

}  // namespace
}  // namespace tw
