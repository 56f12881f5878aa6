/*
 * Runs the result screen: it slides the panel in with the win sound, fills in the time, best time,
 * record mark and gold, and leads on from the four buttons. showOverInfo keeps the solved level's
 * address, which the re-select and next buttons read later, so it has to run before they are
 * pressed. Again, re-select and next share one path: click sound, check that the way is set, slide
 * the panel out, exit(), then call the way. The panel and text pointers come from initial().
 */
#include "sudoku/screens/OverLayerController.h"

#include "app/LevelInfo.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "sudoku/core/BoardKind.h"
#include "sudoku/screens/LayoutUtil.h"
#include "sudoku/screens/SoundManager.h"

namespace {

// Difficulties of the 9 x 9 sets run from 1 to this value.
constexpr int kLastDifficulty = 3;

SoundManager* sound() { return SoundManager::getInstance(); }

} // namespace

// Works as a counter with carries: level into difficulty, difficulty into set. For example,
// GAME_9G at difficulty 3 on level kLastLevelNineByNine gives level 1 at difficulty 4, which is
// past 3, so the result is GAME_PG, difficulty 1, level 1.
std::optional<LevelAddress> OverLayerController::nextLevel(GameType kind, int difficulty, int level)
{
    const BoardKind board = BoardKind::of(kind);
    if (kind == GAME_4G || kind == GAME_6G) {
        // The small boards end here instead of wrapping; a level already past the last one ends
        // too.
        if (level >= board.lastLevel) {
            return std::nullopt;
        }
        return LevelAddress{kind, 1, level + 1};
    }
    LevelAddress next{kind, difficulty, level + 1};
    if (next.level > kLastLevelNineByNine) {
        next.level = 1;
        next.difficulty = difficulty + 1;
    }
    if (next.difficulty > kLastDifficulty) {
        next.difficulty = 1;
        switch (kind) {
        case GAME_9G: next.kind = GAME_PG; break;
        case GAME_PG: next.kind = GAME_XG; break;
        // GAME_XG lands here, which closes the circle back to the standard set.
        default:
            next.kind = GAME_9G;
            next.level = 1;
            break;
        }
    }
    return next;
}

// Without a layer nothing is looked up or bound, and the pointers stay null.
void OverLayerController::initial()
{
    if (!m_layer) {
        return;
    }
    m_panel = LayoutUtil::find<tw::Node>(m_layer, "bg_over");
    m_gameTime = LayoutUtil::find<tw::ui::TextAtlas>(m_panel, "game_time");
    m_bestTime = LayoutUtil::find<tw::ui::TextAtlas>(m_panel, "best_time");
    m_newRecord = LayoutUtil::find<tw::Node>(m_panel, "newrecord");
    m_gold = LayoutUtil::find<tw::ui::TextAtlas>(m_panel, "num_gold");
    LayoutUtil::setVisible(m_newRecord, false);

    // Unlike the other three buttons, this one neither slides the panel nor calls exit() before
    // its way runs.
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_panel, "btn_backhome"), [this] {
        sound()->playBtn();
        if (m_ways.hub) {
            m_ways.hub();
        }
    });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_panel, "btn_reselect"), [this] { onReselect(); });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_panel, "btn_again"), [this] { onAgain(); });
    LayoutUtil::onClick(LayoutUtil::find<tw::ui::Button>(m_panel, "btn_next"), [this] { onNext(); });
    LayoutUtil::addFocusRing(m_layer, m_panel, {"btn_next", "btn_again", "btn_reselect", "btn_backhome"});
}

// `done` runs when the slide ends, or at once without a panel. A second call during the slide
// stops the first sequence together with its pending callback, so only the latest `done` runs.
void OverLayerController::slideOut(std::function<void()> done)
{
    if (!m_panel) {
        done();
        return;
    }
    const float away = -tw::Director::getInstance()->getWinSize().width;
    m_panel->stopAllActions();
    m_panel->runAction(tw::Sequence::create(
        tw::MoveTo::create(kSlideSeconds, tw::Vec2(away, m_panel->getPositionY())), tw::CallFunc::create(std::move(done))));
}

void OverLayerController::onReselect()
{
    sound()->playBtn();
    // Checked before the slide, so that a button without a way leaves the panel where it is.
    if (!m_ways.chooseLevel) {
        return;
    }
    slideOut([this] {
        exit();
        m_ways.chooseLevel(m_gameType);
    });
}

void OverLayerController::onAgain()
{
    sound()->playBtn();
    if (!m_ways.playAgain) {
        return;
    }
    slideOut([this] {
        exit();
        m_ways.playAgain();
    });
}

void OverLayerController::onNext()
{
    sound()->playBtn();
    if (!m_ways.play) {
        return;
    }
    slideOut([this] {
        exit();
        goNext();
    });
}

// Expects m_ways.play to be set, which onNext checks before the slide; calling an empty
// std::function would throw.
void OverLayerController::goNext()
{
    const std::optional<LevelAddress> next = nextLevel(m_gameType, m_difficulty, m_level);
    if (!next) {
        // After the last level of a small board: its level selection.
        if (m_ways.chooseLevel) {
            m_ways.chooseLevel(m_gameType);
        }
        return;
    }
    m_ways.play(*next);
}

void OverLayerController::enter()
{
    sound()->playWin();
    if (m_panel) {
        const float centre = 0.5f * tw::Director::getInstance()->getWinSize().width;
        // Drops a slide-out still under way, whose callback would otherwise hide the screen again.
        m_panel->stopAllActions();
        m_panel->runAction(tw::MoveTo::create(kSlideSeconds, tw::Vec2(centre, m_panel->getPositionY())));
    }
    LayerController::enter();
}

void OverLayerController::showReward(int reward) { LayoutUtil::setNumber(m_gold, reward); }

void OverLayerController::showOverInfo(GameType kind, int difficulty, int level, const LevelProgress::Solve& solve)
{
    m_gameType = kind;
    m_difficulty = difficulty;
    m_level = level;
    // The time as the record splits it (a time past a day shows as the cap).
    tw::RefPtr<LevelInfo> shown = LevelInfo::create(true, solve.seconds, true);
    const std::string time = LayoutUtil::formatTime(shown->hours, shown->minutes, shown->seconds);
    LayoutUtil::setText(m_gameTime, time);
    // On a new record this solve is the best time, so both fields show the same text, cap
    // included.
    LayoutUtil::setText(m_bestTime, solve.newRecord ? time : LayoutUtil::formatSeconds(solve.bestSeconds));
    if (!solve.newRecord) {
        LayoutUtil::setVisible(m_newRecord, false);
    } else if (m_newRecord) {
        m_newRecord->stopAllActions();
        m_newRecord->setVisible(true);
        // The mark starts at three times its size and shrinks to normal within a second; setting
        // the scale first lets it replay on each new record.
        m_newRecord->setScale(kRecordMarkScale);
        m_newRecord->runAction(tw::EaseSineIn::create(tw::ScaleTo::create(kRecordMarkSeconds, 1.0f)));
    }
}
