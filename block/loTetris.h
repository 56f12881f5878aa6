#pragma once
// A piece of the Block game: a node carrying one to nine cell sprites on the board's cell pitch,
// its reference point at the node's position. The board drags it from the tray and, on a drop,
// copies its cells onto the board.

#include <span>
#include <string>
#include <vector>

#include "block/TetrisType.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class loTetris : public tw::Node {
public:
    // The cell pitch of pieces and board.
    static constexpr float kPitchX = 91.0f;
    static constexpr float kPitchY = 90.6f;

    // A piece of the type; a type outside 1 ... 11 gives a piece without cells.
    static loTetris* create(TetrisType type);

    // The cell image of a type ("10res/1.png" ... "10res/7.png"); empty outside 1 ... 11.
    static std::string getStringByType(TetrisType type);
    // The cell offsets of a type, in cells, x right and y up, in the order the piece lists them.
    static std::span<const tw::Vec2> offsetsOf(TetrisType type);
    // The node scale of a piece resting in the tray.
    static float trayScaleOf(TetrisType type);
    // What a piece of the type adds to its tray slot's base (slot 0 left, 1 middle, 2 right).
    static tw::Vec2 trayOffsetOf(TetrisType type, int slot);

    std::string getKind() const override { return "Tetris"; }

    TetrisType getType() const { return m_type; }
    const std::vector<tw::Vec2>& getCells() const { return m_cells; }
    const std::vector<tw::RefPtr<tw::Sprite>>& getCellSprites() const { return m_cellSprites; }
    const tw::Vec2& getHomePosition() const { return m_homePosition; }
    void setHomePosition(const tw::Vec2& position) { m_homePosition = position; }

    // Scales every cell sprite (0.8 while dragged shows gaps between cells); the node keeps its scale.
    void setSmallTetrisScale(float scale);

protected:
    loTetris() = default;
    virtual bool initWithType(TetrisType type);

private:
    TetrisType m_type = TETRIS_NONE;
    std::vector<tw::Vec2> m_cells;
    std::vector<tw::RefPtr<tw::Sprite>> m_cellSprites;
    tw::Vec2 m_homePosition;
};
