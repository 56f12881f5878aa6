#pragma once
// The base of every screen controller of the Sudoku and Twenty games. A controller drives one
// layout node that stays attached to its scene: enter() moves the node to the centre of the window,
// exit() moves it far off to the right. The node is neither retained nor released here; the scene
// that made it keeps it alive as its child for the controller's whole life.

#include "engine/core/Vec2.h"

namespace tw {
class Node;
}

class LayerController {
public:
    LayerController() = default;
    virtual ~LayerController() = default;
    LayerController(const LayerController&) = delete;
    LayerController& operator=(const LayerController&) = delete;

    // Centres the node (anchor (0.5, 0.5), positioned by its anchor) and sets the show flag.
    // Nothing before regLayer.
    virtual void enter();
    // Moves the node to (2 * window height, 0) and clears the show flag. Nothing before regLayer.
    virtual void exit();
    // A touch began at this location (window coordinates); the base ignores it.
    virtual void onTouch(tw::Vec2& location);
    // The touch ended; the base ignores it.
    virtual void onTouchEnd();
    // Looks up the widgets of the layer node, binds buttons and sets the start state.
    virtual void initial() = 0;

    // Remembers the node as this controller's layer, then runs initial().
    void regLayer(tw::Node* node);

    bool isShow() const { return m_isShow; }
    tw::Node* getLayer() const { return m_layer; }

protected:
    bool m_isShow = false;
    tw::Node* m_layer = nullptr;
};
