#include "twenty/ZOTopLayerController.h"

#include "app/Advertisement.h"
#include "app/GameData.h"
#include "app/GameUtil.h"
#include "engine/scene/Director.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOLayoutUtil.h"
#include "twenty/ZOSoundManager.h"

namespace {

// Six times in ten (GameUtil::getRandomBoolean).
constexpr float kPauseAdChance = 0.5f;

} // namespace

void ZOTopLayerController::initial()
{
    m_panel = ZOLayoutUtil::find<tw::Node>(m_layer, "Panel");
    m_pauseButton = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_pause");
    m_score = ZOLayoutUtil::find<tw::ui::Text>(m_panel, "score");
    m_topScore = ZOLayoutUtil::find<tw::ui::Text>(m_panel, "top_score");
    if (m_panel) {
        auto* director = tw::Director::getInstance();
        m_panel->setPositionY(director->getWinSize().height);
        // Scaled to the window's width as Block and Hex scale their bars, so the bar and what is on
        // it have the same size in every tile game on every frame.
        const float width = m_panel->getContentSize().width;
        if (width > 0.0f) {
            m_panel->setScale(director->getVisibleSize().width / width);
        }
    }
    ZOLayoutUtil::onClick(m_pauseButton, [this] { onPause(); });
}

void ZOTopLayerController::enter()
{
    LayerController::enter();
    upDateScore();
    setPauseBtnVisit();
}

void ZOTopLayerController::upDateScore()
{
    GameData* data = GameData::getInstance();
    const int score = data->getScore();
    ZOLayoutUtil::showNumber(m_score, score);
    if (data->getBestScore() < score) {
        data->setBestScore(score);
    }
    ZOLayoutUtil::showNumber(m_topScore, data->getBestScore());
}

void ZOTopLayerController::setPauseBtnVisit() { ZOLayoutUtil::setVisible(m_pauseButton, true); }

void ZOTopLayerController::onPause()
{
    ZOSoundManager::getInstance()->playBtn();
    ZOGameManager::getInstance()->pause();
    ZOLayoutUtil::setVisible(m_pauseButton, false);
    if (GameUtil::getRandomBoolean(kPauseAdChance)) {
        Advertisement::showIntersAd();
    }
}
