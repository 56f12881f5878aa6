/*
 * Holds the purse, the tips and a game's scores in memory and writes each change straight through
 * to storage. Level records are read from storage at each request. Money and tip changes are told
 * to one observer, score changes to whoever listens for the event.
 */
#include "app/GameData.h"

#include <algorithm>

#include "app/GameType.h"
#include "app/StoredNumber.h"
#include "app/UserData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"

namespace {

constexpr const char* kScoreKey = "user_data_scoreZO";
constexpr const char* kBestScoreKey = "user_data_best_scoreZO";
// Sent by name: the purse knows nothing else of the Twenty game.
constexpr const char* kScoreChangeEvent = "ZOEVENT_GAME_SCORE_CHANGE";
constexpr const char* kPackageFile = "packageExample.plist";
constexpr const char* kOwner = "GameData";
constexpr int kMaxLevelTips = 3;

// Levels past the last one of a kind are never open, whatever is stored. The pg and xg sets have
// no such limit here.
bool isPastLastLevel(int kind, int level)
{
    switch (kind) {
    case GAME_4G:
    case GAME_6G: return level > kLastLevelSmallBoards;
    case GAME_9G: return level > kLastLevelNineByNine;
    default: return false;
    }
}

} // namespace

GameData* GameData::getInstance()
{
    // Never deleted, so the pointer stays good until the program ends.
    static GameData* instance = new GameData();
    return instance;
}

GameData::GameData()
{
    auto* settings = tw::Settings::getInstance();
    // The setters store what was just read but tell no observer, so loading does not look like a
    // change.
    setMoney(UserData::getMoney());
    setToolTips(UserData::getToolTips());
    // Damaged scores are read as 0, as the other tile games read theirs, and stored back mended.
    setBestScore(StoredNumber::checked(settings->getIntegerForKey(kBestScoreKey, 0), 0, kOwner, "best score"));
    setScore(StoredNumber::checked(settings->getIntegerForKey(kScoreKey, 0), 0, kOwner, "score"));
}

void GameData::setMoney(int money)
{
    money_ = money;
    UserData::setMoney(money_);
}

void GameData::setToolTips(int tips)
{
    tips_ = tips;
    UserData::setToolTios(tips_);
}

void GameData::onMoneyChange(int delta)
{
    // Stored before the observer is told, so it can already read the new total here; what it
    // receives is the delta as passed in.
    setMoney(StoredNumber::added(money_, delta));
    if (observer_) {
        observer_->moneyChanged(delta);
    }
}

void GameData::onTipsChange(int delta)
{
    setToolTips(StoredNumber::added(tips_, delta));
    if (observer_) {
        observer_->tipsChanged(delta);
    }
}

LevelInfo* GameData::getLevelInfo(int kind, int difficulty, int level)
{
    const int seconds = UserData::getLevelTime(kind, difficulty, level);
    // Such a level reads as closed and not complete but keeps its stored time.
    if (isPastLastLevel(kind, level)) {
        return LevelInfo::create(false, seconds, false);
    }
    return LevelInfo::create(UserData::getLevelSwitch(kind, difficulty, level), seconds,
                             UserData::getLevelComplete(kind, difficulty, level));
}

// info must not be null. The last level is not checked here, so a record past it is stored yet
// still reads as closed.
void GameData::saveLevelInfo(int kind, int difficulty, int level, const LevelInfo* info)
{
    UserData::setLevelSwitch(kind, difficulty, level, info->open);
    UserData::setLevelTime(kind, difficulty, level, info->totalSeconds());
    UserData::setLevelComplete(kind, difficulty, level, info->complete);
}

void GameData::setBestScore(int bestScore)
{
    bestScore_ = bestScore;
    tw::Settings::getInstance()->setIntegerForKey(kBestScoreKey, bestScore_);
}

void GameData::setScore(int score)
{
    score_ = score;
    tw::Settings::getInstance()->setIntegerForKey(kScoreKey, score_);
}

void GameData::onScoreChange(int delta)
{
    setScore(score_ + delta);
    // The event carries no data; listeners have to fetch the score, which is why it is set first.
    tw::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kScoreChangeEvent, nullptr);
}

int GameData::getTipNum(int kind, int difficulty, int level)
{
    // levelTips_ holds the count of whichever level was read or set last, so it is no cache for a
    // particular one.
    levelTips_ = UserData::getTips(kind, difficulty, level);
    return levelTips_;
}

void GameData::setTipNum(int kind, int difficulty, int level, int count)
{
    levelTips_ = count;
    UserData::setTips(kind, difficulty, level, levelTips_);
}

void GameData::tipChange(int kind, int difficulty, int level, int delta)
{
    // The stored count is read first, then limited: 2 tips plus 3 gives 3, and 1 less 2 gives 0.
    // setTipNum itself applies no limit.
    setTipNum(kind, difficulty, level, std::clamp(getTipNum(kind, difficulty, level) + delta, 0, kMaxLevelTips));
}

std::string GameData::getPackageConfig(const std::string& key)
{
    // The file is read again at each call, and a key it lacks gives an empty string.
    const tw::ValueMap config = tw::FileUtils::getInstance()->getValueMapFromFile(kPackageFile);
    const auto found = config.find(key);
    return found == config.end() ? std::string() : found->second.asString();
}
