/*
 * Fills, animates and closes the result screen. initial() looks the widgets up once and notes
 * where the button panel rests; enter() shows the scores and plays the opening; onNext() starts
 * another game and leaves the screen when the panel has shrunk. The scores live in GameData, so
 * they must be copied to the labels before the stored score is cleared. A widget the layout lacks
 * stays null and its part is skipped.
 */
#include "twenty/ZOOverLayerController.h"

#include "app/Advertisement.h"
#include "app/FocusRing.h"
#include "app/GameData.h"
#include "app/GameUtil.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "twenty/ZOGameManager.h"
#include "twenty/ZOLayoutUtil.h"
#include "twenty/ZOSoundManager.h"
#include "twenty/ZOUserData.h"

namespace {

// Four times in ten (GameUtil::getRandomBoolean).
constexpr float kRatingChance = 0.3f;
// The comparison is strict, so a stored count of 3 is the first that qualifies.
constexpr int kRatingAfterGames = 2;

} // namespace

void ZOOverLayerController::initial()
{
    m_card = ZOLayoutUtil::find<tw::Node>(m_layer, "over_bg");
    m_panel = ZOLayoutUtil::find<tw::Node>(m_layer, "Panel");
    m_score = ZOLayoutUtil::find<tw::ui::Text>(m_card, "score");
    m_bestScore = ZOLayoutUtil::find<tw::ui::Text>(m_card, "best_score");
    // Must be read before enter() first moves the panel to kPanelStartY, since every later slide
    // ends at this position.
    if (m_panel) {
        m_panelRest = m_panel->getPosition();
    }
    auto* next = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_next");
    auto* home = ZOLayoutUtil::find<tw::ui::Button>(m_panel, "btn_home");
    ZOLayoutUtil::onClick(next, [this] { onNext(); });
    ZOLayoutUtil::onClick(home, [this] {
        if (m_homeWay) {
            m_homeWay();
        }
    });
    if (m_layer) {
        m_layer->addChild(FocusRing::create({next, home}), kFocusRingZ);
    }
}

void ZOOverLayerController::enter()
{
    LayerController::enter();
    GameData* data = GameData::getInstance();
    ZOLayoutUtil::showNumber(m_score, data->getScore());
    ZOLayoutUtil::showNumber(m_bestScore, data->getBestScore());
    if (m_layer) {
        m_layer->runAction(tw::Sequence::create(tw::DelayTime::create(kAdDelaySeconds),
                                                tw::CallFunc::create([] { Advertisement::showIntersAd(); })));
    }
    // onNext leaves the panel at scale 0, so without the reset the buttons would stay invisible
    // the next time the screen opens.
    if (m_panel) {
        m_panel->setScale(1.0f);
        m_panel->setPositionY(kPanelStartY);
        m_panel->runAction(tw::EaseSineInOut::create(tw::MoveTo::create(kSlideSeconds, m_panelRest)));
    }
    // Only the height starts at 0, which makes the card unfold vertically.
    if (m_card) {
        m_card->setScaleY(0.0f);
        m_card->runAction(tw::EaseSineIn::create(tw::ScaleTo::create(kSlideSeconds, 1.0f)));
    }
    ZOSoundManager::getInstance()->playOver();
    ZOUserData::setOverFlag(true);
    // The label keeps showing the final score.
    data->setScore(0);
    considerRating();
}

// The random draw stands last, so it is made only when the three stored conditions already hold.
void ZOOverLayerController::considerRating()
{
    // Only the stored permission changes; the player is shown nothing.
    if (ZOUserData::isShowPingJia() && ZOUserData::getGameCount() > kRatingAfterGames && ZOUserData::canShowPingJia() &&
        GameUtil::getRandomBoolean(kRatingChance)) {
        ZOUserData::setCanShowPingJia(false);
    }
}

// The score is zeroed before start(), so whatever the start runs already reads 0. exit() waits for
// the end of the 0.3 s shrink, because leaving at once would cut the animation off.
void ZOOverLayerController::onNext()
{
    ZOSoundManager::getInstance()->playBtn();
    GameData::getInstance()->setScore(0);
    ZOUserData::setOverFlag(true);
    // The new game begins under the result screen, which then shrinks away.
    ZOGameManager::getInstance()->start();
    if (m_panel) {
        m_panel->runAction(tw::Sequence::create(tw::EaseBackIn::create(tw::ScaleTo::create(kShrinkSeconds, 0.0f)),
                                                tw::CallFunc::create([this] { exit(); })));
    }
}
