#pragma once
// Whether a Twenty game is started, paused or over. Each operation sets the flags first and then
// throws its event, so handlers see the new state; an operation that changes nothing throws nothing.

class ZOGameManager {
public:
    // Created on first use, never destroyed; all flags false at creation.
    static ZOGameManager* getInstance();

    void start();  // started, not paused, not over; "ZOEVENT_GAME_START"
    void pause();  // when not paused: paused; "ZOEVENT_GAME_PAUSE"
    void resume(); // when paused: not paused; "ZOEVENT_GAME_RESUME"
    void over();   // when started: not started, not paused, over; "ZOEVENT_GAME_OVER"

    bool isStarted() const { return started_; }
    bool isPaused() const { return paused_; }
    bool isOver() const { return over_; }

    ZOGameManager(const ZOGameManager&) = delete;
    ZOGameManager& operator=(const ZOGameManager&) = delete;

private:
    ZOGameManager() = default;

    bool started_ = false;
    bool paused_ = false;
    bool over_ = false;
};
