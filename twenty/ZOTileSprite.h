#pragma once
// One numbered tile of the Twenty board: a sprite showing the frame of its number, the cell it
// belongs to and the centre of that cell (its home), toward which it falls frame by frame.

#include <string>

#include "engine/core/Vec2.h"
#include "engine/scene/Sprite.h"

class ZOTileSprite : public tw::Sprite {
public:
    // Design units a falling tile moves down per frame.
    static constexpr float kFallStep = 18.0f;

    // A tile showing getImage(n). A missing frame gives the engine's log line and an empty picture;
    // the tile still counts, so the board stays whole.
    static ZOTileSprite* create(int n);
    // "res/<n>.png", the frame of number n in the game's sprite sheet.
    static std::string getImage(int n);

    // Shows the frame of n, clears the selected flag and takes n as the number.
    void changeNum(int n);
    int getNum() const { return m_num; }

    // One falling step: down by kFallStep, never past the home height; only y changes.
    void updatePosition();

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

    const tw::Vec2& getHomePosition() const { return m_homePos; }
    void setHomePosition(const tw::Vec2& home) { m_homePos = home; }
    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    void setCell(int row, int column);

protected:
    explicit ZOTileSprite(int n) : m_num(n) {}

private:
    int m_num;
    bool m_selected = false;
    tw::Vec2 m_homePos;
    int m_row = 0;
    int m_column = 0;
};
