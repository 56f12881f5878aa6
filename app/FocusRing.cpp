/*
 * Draws an outline around one of a fixed list of nodes and turns keys into moves between them or a
 * press. A key first settles _focus on the node getFocused returns, then changes the index through
 * stepInOrder or stepTowards, or hands the node to the activate callback, which by default sends a
 * touch to its centre. canFocus is asked afresh on these paths, so targets may hide, move or be
 * disabled at any time. draw reads the same getFocused, so the outlined node is the one a confirm
 * key presses.
 */
#include "app/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>
#include <numbers>

#include "engine/events/InputMode.h"
#include "engine/events/KeyboardListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawList.h"
#include "engine/ui/Widget.h"

namespace {

// The focus ring's own touch, apart from the mouse's and the driver's.
constexpr int kRingTouchId = 77;
// Each segment spans 15 degrees of a quarter circle.
constexpr int kArcSegments = 6;
// How much a target beside the arrow's line counts against it, against one straight ahead.
constexpr float kSidewaysWeight = 2.0f;
const tw::Color4B kInk{0x1F, 0x2A, 0x44, 0xFF};
const tw::Color4B kSelection{0x2F, 0x6F, 0xDE, 0xFF};

bool drawnWithAncestors(const tw::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

tw::Rect worldBox(const tw::Node& node)
{
    const tw::Size& size = node.getContentSize();
    const tw::Vec2 a = node.convertToWorldSpace(tw::Vec2::ZERO);
    const tw::Vec2 b = node.convertToWorldSpace(tw::Vec2{size.width, size.height});
    // The smaller corner and absolute sizes keep the box valid when a negative scale mirrors the
    // node and swaps its corners.
    return tw::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

tw::Vec2 centreOf(const tw::Node& node)
{
    const tw::Rect box = worldBox(node);
    return {box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f};
}

bool onScreen(const tw::Vec2& point)
{
    const tw::Director* director = tw::Director::getInstance();
    const tw::Vec2 origin = director->getVisibleOrigin();
    const tw::Size size = director->getVisibleSize();
    return point.x >= origin.x && point.y >= origin.y && point.x <= origin.x + size.width &&
           point.y <= origin.y + size.height;
}

tw::Vec2 directionOf(tw::KeyCode arrow)
{
    switch (arrow) {
    case tw::KeyCode::LEFT:
        return {-1.0f, 0.0f};
    case tw::KeyCode::RIGHT:
        return {1.0f, 0.0f};
    case tw::KeyCode::UP:
        return {0.0f, 1.0f};
    // DOWN lands here, and so would a key that is no arrow; callers pass arrows only.
    default:
        return {0.0f, -1.0f};
    }
}

void addQuad(tw::DrawList& list, const std::array<tw::Vec2, 4>& corners, const tw::Color4B& color)
{
    tw::DrawCommand& command = list.add(tw::DrawCommand::Kind::COLOR_QUAD);
    command.corners = corners;
    command.color = color;
}

// A band `fromEdge` … `fromEdge + width` inside the edge of `box`, its corners rounded with
// `radius` (distances from the corners' centres, `radius` inside both edges).
void addRoundedBand(tw::DrawList& list, const tw::Rect& box, float fromEdge, float width, float radius,
                    const tw::Color4B& color)
{
    // With radius 22, a band at 0 of width 5 runs from 22 in to 17, and the next at 5 of width 3
    // from 17 in to 14, so the two meet without a gap. A band wider than the radius stops at the
    // corner centres.
    const float outer = radius - fromEdge;
    const float inner = std::max(0.0f, outer - width);
    const float left = box.origin.x + radius;
    const float right = box.origin.x + box.size.width - radius;
    const float bottom = box.origin.y + radius;
    const float top = box.origin.y + box.size.height - radius;
    // The straight sides.
    addQuad(list, {{{left, bottom - outer}, {right, bottom - outer}, {right, bottom - inner}, {left, bottom - inner}}},
            color);
    addQuad(list, {{{left, top + inner}, {right, top + inner}, {right, top + outer}, {left, top + outer}}}, color);
    addQuad(list, {{{left - outer, bottom}, {left - inner, bottom}, {left - inner, top}, {left - outer, top}}}, color);
    addQuad(list, {{{right + inner, bottom}, {right + outer, bottom}, {right + outer, top}, {right + inner, top}}},
            color);
    // The corners, a quarter circle each, counter-clockwise from the bottom right.
    const tw::Vec2 centres[] = {{right, bottom}, {right, top}, {left, top}, {left, bottom}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 starts at -90 degrees and each next one a quarter turn later, so the order of
        // the centres above must match.
        const float start = (static_cast<float>(corner) - 1.0f) * std::numbers::pi_v<float> * 0.5f;
        for (int i = 0; i < kArcSegments; ++i) {
            const float step = std::numbers::pi_v<float> * 0.5f / kArcSegments;
            const float a0 = start + step * static_cast<float>(i);
            const float a1 = a0 + step;
            const tw::Vec2 c = centres[corner];
            const tw::Vec2 u0{std::cos(a0), std::sin(a0)};
            const tw::Vec2 u1{std::cos(a1), std::sin(a1)};
            addQuad(list, {{c + u0 * inner, c + u0 * outer, c + u1 * outer, c + u1 * inner}}, color);
        }
    }
}

}  // namespace

FocusRing* FocusRing::create(std::vector<tw::Node*> targets, Activate activate)
{
    return tw::createAutoreleased(new FocusRing(std::move(targets), std::move(activate)), true);
}

FocusRing::FocusRing(std::vector<tw::Node*> targets, Activate activate)
    : _activate(std::move(activate)), _revealed(tw::InputMode::isKeyboard())
{
    setName("focusRing");
    for (tw::Node* target : targets) {
        if (target != nullptr) {
            _targets.emplace_back(target);
        }
    }
}

void FocusRing::addToMenu(tw::Node* menu, const std::vector<tw::Node*>& buttons, std::function<bool()> isShown,
                          std::function<void()> escape)
{
    menu->addChild(create(buttons));
    auto* keys = tw::KeyboardListener::create();
    keys->onKeyPressed = [isShown = std::move(isShown), escape = std::move(escape)](tw::EventKeyboard* event,
                                                                                     tw::Event*) {
        // False leaves the key to the screen below while the menu is hidden; once it is shown, the
        // true at the end claims even keys the menu has no use for, and Escape when no escape
        // function was given.
        if (!isShown()) {
            return false;
        }
        if (event->getKeyCode() == tw::KeyCode::ESCAPE && escape) {
            escape();
        }
        return true;
    };
    tw::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, menu);
}

void FocusRing::pressAsTouch(tw::Node* target)
{
    if (target == nullptr) {
        return;
    }
    // Handling the touch may remove the target from its menu; the reference holds it until both
    // halves are delivered.
    tw::RefPtr<tw::Node> keepAlive(target);
    const tw::Vec2 centre = centreOf(*target);
    // Lives to the end of the function, so both touches fall under it; otherwise they would count
    // as pointer use and hide the ring.
    tw::InputMode::Keep keep;
    tw::Director* director = tw::Director::getInstance();
    director->handleTouch(tw::EventTouch::EventCode::BEGAN, kRingTouchId, centre);
    director->handleTouch(tw::EventTouch::EventCode::ENDED, kRingTouchId, centre);
}

// The target must not be null. Nodes that are not widgets have no enabled state and need only be
// visible, along with their ancestors, and have their centre on screen.
bool FocusRing::canFocus(const tw::Node* target) const
{
    const auto* widget = dynamic_cast<const tw::ui::Widget*>(target);
    return drawnWithAncestors(target) && (widget == nullptr || widget->isEnabled()) && onScreen(centreOf(*target));
}

tw::Node* FocusRing::getFocused() const
{
    if (_focus < _targets.size() && canFocus(_targets[_focus].get())) {
        return _targets[_focus].get();
    }
    // The fallback leaves _focus as it is, so a target that was only briefly disabled gets the
    // focus back, unless a key press settled it elsewhere in the meantime.
    for (const auto& target : _targets) {
        if (canFocus(target.get())) {
            return target.get();
        }
    }
    return nullptr;
}

void FocusRing::setFocus(tw::Node* target)
{
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i].get() == target) {
            _focus = i;
        }
    }
}

bool FocusRing::isShown() const
{
    return tw::InputMode::isKeyboard() && getFocused() != nullptr;
}

std::size_t FocusRing::stepInOrder(int direction) const
{
    const auto count = static_cast<long>(_targets.size());
    for (long step = 1; step < count; ++step) {
        // The second remainder brings a negative index back into range: with 4 targets, focus 0
        // and direction -1, -1 % 4 is -1, plus 4 is 3, and 3 % 4 stays 3.
        const long index = ((static_cast<long>(_focus) + direction * step) % count + count) % count;
        if (canFocus(_targets[static_cast<std::size_t>(index)].get())) {
            return static_cast<std::size_t>(index);
        }
    }
    return _focus;
}

// Scores each target by its distance along the arrow plus twice its distance beside it, and the
// lowest score wins. For RIGHT, a target at offset (100, 0) scores 100 and a nearer one at (60,
// 30) scores 60 + 2 * 30 = 120, so the one straight ahead is chosen. On a tie the earlier target
// stays. _focus must be a valid index, which onKeyPressed makes sure of.
std::size_t FocusRing::stepTowards(tw::KeyCode arrow) const
{
    const tw::Vec2 from = centreOf(*_targets[_focus]);
    const tw::Vec2 direction = directionOf(arrow);
    std::size_t best = _focus;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (i == _focus || !canFocus(_targets[i].get())) {
            continue;
        }
        const tw::Vec2 offset = centreOf(*_targets[i]) - from;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Skips targets behind or level with the focus; the one unit of slack keeps tiny
        // differences within a row from counting as up or down.
        if (ahead <= 1.0f) {
            continue;
        }
        const float score = ahead + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

bool FocusRing::onKeyPressed(const tw::EventKeyboard& event)
{
    tw::Node* focused = getFocused();
    if (focused == nullptr) {
        return false;
    }
    // Makes a fallback from getFocused the real focus, so that the steps below start from the node
    // the player sees outlined.
    setFocus(focused);
    const tw::KeyCode key = event.getKeyCode();
    const bool moves = key == tw::KeyCode::TAB || tw::isArrow(key);
    if (!moves && !tw::isConfirm(key)) {
        return false;
    }
    // The exchange comes first so that the ring counts as revealed after a confirm key too. A move
    // key that finds it hidden stops here, while a confirm key goes on and presses at once.
    if (!std::exchange(_revealed, true) && moves) {
        return true;
    }
    if (key == tw::KeyCode::TAB) {
        _focus = stepInOrder(event.hasShift() ? -1 : 1);
    } else if (moves) {
        _focus = stepTowards(key);
    } else if (_activate) {
        // The press may close the menu and release this ring; the reference keeps _activate from
        // being destroyed while it runs.
        tw::RefPtr<FocusRing> keepAlive(this);
        _activate(focused);
    }
    return true;
}

void FocusRing::drawOutline(tw::DrawList& list, const tw::Rect& worldBox, std::uint8_t opacity)
{
    tw::Rect box = worldBox;
    box.origin.x -= kPadding;
    box.origin.y -= kPadding;
    box.size.width += kPadding * 2.0f;
    box.size.height += kPadding * 2.0f;
    // Half the box is the most a corner can take: a 20 by 20 box grows to 36 by 36 with the
    // padding and gets radius 18 instead of 22.
    const float radius = std::min({kCornerRadius, box.size.width * 0.5f, box.size.height * 0.5f});
    const auto faded = [opacity](tw::Color4B color) {
        color.a = static_cast<std::uint8_t>(color.a * opacity / 255);
        return color;
    };
    addRoundedBand(list, box, 0.0f, kSelectionWidth, radius, faded(kSelection));
    addRoundedBand(list, box, kSelectionWidth, kInkWidth, radius, faded(kInk));
}

void FocusRing::draw(tw::DrawList& list, const tw::AffineTransform& /*nodeToWorld*/, const tw::Color4B& displayed)
{
    // The outline is built in world coordinates, which is why the node's own transform goes
    // unused.
    const tw::Node* focused = isShown() ? getFocused() : nullptr;
    if (focused != nullptr && displayed.a > 0) {
        drawOutline(list, worldBox(*focused), displayed.a);
    }
}
