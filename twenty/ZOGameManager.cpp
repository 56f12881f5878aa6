/*
 * Moves the one shared game state between started, paused and over. Unlike the other operations,
 * start has no guard: it resets the flags and throws its event even when a game is already
 * running.
 */
#include "twenty/ZOGameManager.h"

#include "twenty/ZOGameEvent.h"

ZOGameManager* ZOGameManager::getInstance()
{
    static ZOGameManager* instance = new ZOGameManager();
    return instance;
}

void ZOGameManager::start()
{
    paused_ = false;
    started_ = true;
    over_ = false;
    ZOGameEvent::throwEvent(ZOEVENT_GAME_START, nullptr);
}

void ZOGameManager::pause()
{
    if (paused_) {
        return;
    }
    paused_ = true;
    ZOGameEvent::throwEvent(ZOEVENT_GAME_PAUSE, nullptr);
}

void ZOGameManager::resume()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    ZOGameEvent::throwEvent(ZOEVENT_GAME_RESUME, nullptr);
}

void ZOGameManager::over()
{
    // A second end test in the same game finds the game no longer started.
    if (!started_) {
        return;
    }
    started_ = false;
    paused_ = false;
    over_ = true;
    // Handlers run inside this call, so one that calls over() again is stopped by the cleared
    // started_ flag.
    ZOGameEvent::throwEvent(ZOEVENT_GAME_OVER, nullptr);
}
