/*
 * Keeps a tile's number and picture together, since create and changeNum both go through getImage.
 */
#include "twenty/ZOTileSprite.h"

ZOTileSprite* ZOTileSprite::create(int n)
{
    auto* tile = new ZOTileSprite(n);
    tile->setSpriteFrame(getImage(n));
    return tw::createAutoreleased(tile, true);
}

std::string ZOTileSprite::getImage(int n) { return "res/" + std::to_string(n) + ".png"; }

void ZOTileSprite::changeNum(int n)
{
    setSpriteFrame(getImage(n));
    m_selected = false;
    m_num = n;
}

void ZOTileSprite::updatePosition()
{
    const float y = getPositionY();
    if (y == m_homePos.y) {
        return;
    }
    // The last step lands exactly on home: 10 units above it, y - 18 would overshoot, so y becomes
    // home.
    setPositionY(y - kFallStep < m_homePos.y ? m_homePos.y : y - kFallStep);
}

void ZOTileSprite::setCell(int row, int column)
{
    m_row = row;
    m_column = column;
}
