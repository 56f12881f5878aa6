/*
 * Connects the digit and tool buttons of the number pads to the callbacks in Actions, and shows
 * the pad that fits the board kind. bind comes first, as it finds the nodes that showDigits and
 * showFor use. The button handlers read m_actions through this at the moment of a press, so this
 * object must stay in place as long as its buttons can be pressed.
 */
#include "sudoku/screens/NumberPads.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/SoundManager.h"

namespace {

const char* padName(int size)
{
    switch (size) {
    case 4: return "Panel_4g";
    case 6: return "Panel_6g";
    default: return "Panel_9g";
    }
}

int padSizeFor(GameType kind)
{
    switch (kind) {
    case GAME_4G: return 4;
    case GAME_6G: return 6;
    // The kinds other than GAME_4G and GAME_6G share the pad with nine digits.
    default: return 9;
    }
}

} // namespace

void NumberPads::bind(tw::Node* layer, Actions actions)
{
    m_actions = std::move(actions);
    for (Pad& pad : m_pads) {
        pad.node = LayoutUtil::find<tw::Node>(layer, padName(pad.size));
    }
    for (const Pad& pad : m_pads) {
        bindNumbers(pad);
    }
    // The digit pictures are set only after the loop above has found the pad nodes.
    showDigits(true);
    for (const Pad& pad : m_pads) {
        bindTools(pad);
    }
}

void NumberPads::bindNumbers(const Pad& pad)
{
    for (int number = 1; number <= pad.size; ++number) {
        const std::string name = "btn_" + std::to_string(number);
        if (auto* button = LayoutUtil::find<tw::ui::Button>(pad.node, name.c_str())) {
            // The tag carries the digit to the handler: "btn_7" gets tag 7, and its release calls
            // number(7). A button missing from the layout is skipped.
            button->setTag(number);
            button->addTouchEventListener([this](tw::Ref* sender, tw::ui::TouchEventType type) {
                auto* pressed = dynamic_cast<tw::ui::Button*>(sender);
                // ENDED is the release over the button, so one press enters one digit. The
                // callback is tested because calling an empty std::function throws.
                if (type == tw::ui::TouchEventType::ENDED && pressed && m_actions.number) {
                    m_actions.number(pressed->getTag());
                }
            });
        }
    }
}

void NumberPads::bindTools(const Pad& pad)
{
    const int size = pad.size;
    // Puts the click sound before a tool's action. The digit buttons do not pass through here and
    // play no sound of their own.
    const auto withSound = [](std::function<void()> action) {
        return [action = std::move(action)] {
            SoundManager::getInstance()->playBtn();
            action();
        };
    };
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad.node, "btn_back"), withSound([this, size] {
                            // The handlers outlive this call, so they hold a copy of the pad's
                            // size. The second argument tells the directions apart: 0 for back, 1
                            // for forward.
                            m_actions.history(size, 0);
                        }));
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad.node, "btn_forward"), withSound([this, size] {
                            m_actions.history(size, 1);
                        }));
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(pad.node, "btn_del"),
                        withSound([this, size] { m_actions.erase(size); }));
}

void NumberPads::showDigits(bool normal)
{
    for (const Pad& pad : m_pads) {
        for (int number = 1; number <= pad.size; ++number) {
            const std::string digit = std::to_string(number);
            auto* button = tw::ui::Helper::seekByName<tw::ui::Button>(pad.node, "btn_" + digit);
            // Digit 5 shows "pic/zc5.png" in the normal state and "pic/5.png" otherwise, on all
            // pads and not just the visible one.
            LayoutUtil::setButtonFrame(button, normal ? "pic/zc" + digit + ".png" : "pic/" + digit + ".png");
        }
    }
}

void NumberPads::showFor(GameType kind)
{
    const int shown = padSizeFor(kind);
    for (const Pad& pad : m_pads) {
        LayoutUtil::setVisible(pad.node, pad.size == shown);
        if (pad.size == shown) {
            // Remembers the visible pad; m_shown changes only when a pad of the wanted size is
            // found.
            m_shown = pad.node;
        }
    }
}
