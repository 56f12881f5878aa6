#pragma once
// Whether a Sudoku game is started, paused or over. Each operation sets the flags first and then
// throws its event, so handlers see the new state.

class GameManager {
public:
    // Created on first use, never destroyed; all flags false at creation.
    static GameManager* getInstance();

    void ready();    // flags unchanged; "EVENT_GAME_READY"
    void start();    // started, not paused, not over; "EVENT_GAME_START"
    void pause();    // paused; "EVENT_GAME_PAUSE"
    void resume();   // not paused; "EVENT_GAME_RESUME"
    void over();     // not started, not paused, over; "EVENT_GAME_OVER"
    void backHome(); // as over; "EVENT_GAME_BACK_HOME"

    bool isStarted() const { return started_; }
    bool isPaused() const { return paused_; }
    bool isOver() const { return over_; }

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

private:
    GameManager() = default;
    void finish();

    bool started_ = false;
    bool paused_ = false;
    bool over_ = false;
};
