#pragma once
// The hub: a background, the logo and one button per game. A button starts its game on touch-down.
// Keys: 1 … 4 press the buttons top to bottom, a focus ring goes over them, and on the desktop
// Escape quits when pressed twice within kQuitNoticeSeconds (the first press shows a notice).

#include "app/TouchDownButton.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

class MXMainScene : public tw::Layer {
public:
    // Button tags, one per game.
    static constexpr int kTagSudoku = 101;
    static constexpr int kTagBlock = 102;
    static constexpr int kTagTwenty = 103;
    static constexpr int kTagHexagon = 104;
    static constexpr float kPressedScale = TouchDownButton::kPressedScale;
    static constexpr float kQuitNoticeSeconds = 2.0f;
    static constexpr const char* kQuitNoticeText = "Press Esc again to quit";

    // A new scene holding one new hub layer.
    static tw::Scene* createScene();
    static MXMainScene* create();

    // The touch handler of the four buttons: began scales the button to 0.8, plays the button
    // sound and starts the button's game; ended and cancelled scale it back to 1.
    void dealBtnClick(tw::Ref* sender, tw::ui::TouchEventType type);

    // Each points the search paths at the game, prepares it and replaces the running scene with
    // it; a game that is not part of this build logs and the hub stays.
    void gotoSudoku();
    void gotoBlock();
    void gotoTwenty();
    void gotoHexagon();

protected:
    MXMainScene();

private:
    void addBackground();
    void addButton(const char* image, int tag, float heightFraction);
    void addKeys();
    bool onKeyPressed(tw::EventKeyboard* event);
    // The first press shows the notice; a second one while it shows quits.
    void escapeToQuit();
};
