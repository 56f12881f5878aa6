#pragma once
// The keyboard's way through a menu: a node added on top of a menu layer that moves a focus over
// the menu's buttons (arrows spatially, Tab and Shift+Tab in the given order) and presses the
// focused one with Return, Keypad Enter or Space. The ring, a rounded outline around the focused
// button, is drawn only in keyboard mode; the first arrow or Tab after the pointer was used only
// shows it. It hears keys while it is drawn and its buttons are on screen, so a menu that is hidden
// or moved off screen leaves the keys to the screen below; Escape is always left to the screen.

#include <cstdint>
#include <functional>
#include <vector>

#include "app/KeyboardNode.h"

class FocusRing : public KeyboardNode {
public:
    /// Presses a target.
    using Activate = std::function<void(tw::Node* target)>;

    /// Outline geometry in design units.
    static constexpr float kPadding = 8.0f;
    static constexpr float kCornerRadius = 22.0f;
    static constexpr float kInkWidth = 3.0f;
    static constexpr float kSelectionWidth = 5.0f;

    /// `targets` in Tab order; the first one that can be focused has the focus.
    static FocusRing* create(std::vector<tw::Node*> targets, Activate activate = pressAsTouch);
    /// Gives a modal menu its keys: a ring over `buttons`, and while `isShown()` every key stays in
    /// the menu (Escape runs `escape` when given), so the screen below hears none of them.
    static void addToMenu(tw::Node* menu, const std::vector<tw::Node*>& buttons, std::function<bool()> isShown,
                          std::function<void()> escape);
    /// A touch down and up at the target's centre, as a finger would give it (the input mode stays).
    static void pressAsTouch(tw::Node* target);
    /// The ring's outline around a box in world coordinates (also the games' keyboard cursors).
    static void drawOutline(tw::DrawList& list, const tw::Rect& worldBox, std::uint8_t opacity);

    std::string getKind() const override { return "FocusRing"; }
    /// Null when no target can be focused.
    tw::Node* getFocused() const;
    /// Ignored for a node that is not a target.
    void setFocus(tw::Node* target);
    /// True while the outline is drawn: keyboard mode, and a focused target on screen.
    bool isShown() const;

    void draw(tw::DrawList& list, const tw::AffineTransform& nodeToWorld, const tw::Color4B& displayed) override;

private:
    FocusRing(std::vector<tw::Node*> targets, Activate activate);
    bool onKeyPressed(const tw::EventKeyboard& event) override;
    void onPointerTookOver() override { _revealed = false; }
    bool canFocus(const tw::Node* target) const;
    /// The index of the target the key moves to, or the current one.
    std::size_t stepInOrder(int direction) const;
    std::size_t stepTowards(tw::KeyCode arrow) const;

    std::vector<tw::RefPtr<tw::Node>> _targets;
    Activate _activate;
    std::size_t _focus = 0;
    /// False after the pointer was used: the next move key only shows the ring.
    bool _revealed = false;
};
