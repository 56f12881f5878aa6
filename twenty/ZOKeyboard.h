#pragma once
// The Twenty game by keys: the arrows move a cursor over the cells and Return, Keypad Enter or
// Space merges the group under it, as a tap on that cell does; Escape presses the pause button
// while playing, Continue on the pause screen and Home on the result screen. The cursor is drawn
// in keyboard mode while a game is being played; the first arrow after the pointer was used only
// shows it. The menus' own focus rings (over this node) take the arrows while a menu is shown.

#include "engine/core/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "app/KeyboardNode.h"

class ZOGameLayerController;
class ZOOverLayerController;
class ZOPauseLayerController;
class ZOTopLayerController;

class ZOKeyboard : public KeyboardNode {
public:
    // The screens the keys act on; the scene that owns them outlives this node, its child.
    struct Screens {
        ZOGameLayerController* play;
        ZOTopLayerController* top;
        ZOOverLayerController* over;
        ZOPauseLayerController* pause;
    };

    /// Where the cursor starts: the middle cell.
    static constexpr int kStartRow = 2;
    static constexpr int kStartColumn = 2;

    static ZOKeyboard* create(const Screens& screens);

    std::string getKind() const override { return "ZOKeyboard"; }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    /// True while the cursor is drawn.
    bool isShown() const;

    void draw(tw::DrawList& list, const tw::AffineTransform& nodeToWorld, const tw::Color4B& displayed) override;

private:
    explicit ZOKeyboard(const Screens& screens);
    bool onKeyPressed(const tw::EventKeyboard& event) override;
    void onPointerTookOver() override;
    bool onPlayingKey(tw::KeyCode key);
    bool isPlaying() const;
    /// The centre of the cursor's cell in world coordinates.
    tw::Vec2 cursorCentre() const;

    Screens m_screens;
    int m_row = kStartRow;
    int m_column = kStartColumn;
    bool m_revealed = false;
};
