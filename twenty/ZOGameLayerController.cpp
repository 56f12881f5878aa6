/*
 * Runs the play area: entering resets the score and builds a board, which then receives touches
 * and frames.
 */
#include "twenty/ZOGameLayerController.h"

#include "app/GameData.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "twenty/ZOBgLayerController.h"

void ZOGameLayerController::enter()
{
    GameData::getInstance()->setScore(0);
    LayerController::enter();
    createMatrix();
    tw::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void ZOGameLayerController::onTouch(tw::Vec2& location)
{
    if (m_matrix) {
        m_matrix->onTouch(location);
    }
}

void ZOGameLayerController::onUpdate(float /*dt*/)
{
    if (m_matrix) {
        m_matrix->updateTiles();
    }
}

void ZOGameLayerController::createMatrix()
{
    // Assigning m_matrix only changes the reference held here; without this the old board would
    // stay in the scene beneath the new one.
    if (m_matrix) {
        m_matrix->removeFromParent();
    }
    m_matrix = ZOTileMatrix::create(this, false);
    if (m_matrix && m_layer) {
        m_layer->addChild(m_matrix);
        m_matrix->setPosition(m_bg ? m_bg->getBg_pos() : tw::Vec2::ZERO);
    }
}
