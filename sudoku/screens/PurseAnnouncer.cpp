/*
 * Turns purse changes reported by GameData into a gold sound and an event without data, so
 * listeners must read the new amounts themselves.
 */
#include "sudoku/screens/PurseAnnouncer.h"

#include "sudoku/screens/GameEvent.h"
#include "sudoku/screens/SoundManager.h"

void PurseAnnouncer::install()
{
    static PurseAnnouncer announcer;
    GameData::getInstance()->setObserver(&announcer);
}

void PurseAnnouncer::moneyChanged(int delta)
{
    // A delta of zero takes the cut sound too.
    if (delta > 0) {
        SoundManager::getInstance()->playAddGold();
    } else {
        SoundManager::getInstance()->playCutGold();
    }
    GameEvent::throwEvent(EVENT_GAME_MONEY_CHANGE, nullptr);
}

void PurseAnnouncer::tipsChanged(int /*delta*/) { GameEvent::throwEvent(EVENT_GAME_TIP_CHANGE, nullptr); }
