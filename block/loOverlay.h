#pragma once
// What the result and pause layers of the Block game share: the frame's dimmed overlay, the panel
// their content sits on, and the board they act on.

#include <string>

#include "app/DimmedOverlay.h"
#include "block/loArt.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

class loTetrisLayer;

class loOverlay : public DimmedOverlay {
protected:
    explicit loOverlay(loTetrisLayer* board) : m_board(board) {}

    // The layer's panel, named "panel", centred across the window at the given height.
    tw::Sprite* addPanel(const std::string& fileName, const tw::Size& size, float y)
    {
        tw::Sprite* panel = loArt::file(fileName, size);
        panel->setName("panel");
        panel->setPosition(tw::Director::getInstance()->getWinSize().width / 2, y);
        addChild(panel);
        return panel;
    }

    // Owned by the scene, like this layer.
    loTetrisLayer* m_board;
};
