#pragma once
// What the result and pause layers of the Block game share: the frame's dimmed overlay, and the
// board they act on.

#include "app/DimmedOverlay.h"

class loTetrisLayer;

class loOverlay : public DimmedOverlay {
protected:
    explicit loOverlay(loTetrisLayer* board) : m_board(board) {}

    // Owned by the scene, like this layer.
    loTetrisLayer* m_board;
};
