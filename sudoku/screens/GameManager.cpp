/*
 * Moves the game through its states and tells the listeners by event, each thrown with a null
 * payload. The two ways of ending a game share one flag reset and differ only in the event that
 * follows.
 */
#include "sudoku/screens/GameManager.h"

#include "sudoku/screens/GameEvent.h"

GameManager* GameManager::getInstance()
{
    static GameManager* instance = new GameManager();
    return instance;
}

void GameManager::ready() { GameEvent::throwEvent(EVENT_GAME_READY, nullptr); }

void GameManager::start()
{
    started_ = true;
    paused_ = false;
    over_ = false;
    GameEvent::throwEvent(EVENT_GAME_START, nullptr);
}

void GameManager::pause()
{
    paused_ = true;
    GameEvent::throwEvent(EVENT_GAME_PAUSE, nullptr);
}

void GameManager::resume()
{
    paused_ = false;
    GameEvent::throwEvent(EVENT_GAME_RESUME, nullptr);
}

// Throws nothing itself, so the caller can pick its own event afterwards.
void GameManager::finish()
{
    started_ = false;
    paused_ = false;
    over_ = true;
}

void GameManager::over()
{
    finish();
    GameEvent::throwEvent(EVENT_GAME_OVER, nullptr);
}

void GameManager::backHome()
{
    finish();
    GameEvent::throwEvent(EVENT_GAME_BACK_HOME, nullptr);
}
