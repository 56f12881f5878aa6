/*
 * Pairs each event number with the text name it is dispatched under, so senders and listeners
 * agree on both.
 */
#pragma once
// The Sudoku game's custom events. Each value is dispatched under one fixed name (GameEvent).

enum EnumGameEvent {
    // The values run from 0 to 11 without a gap because GameEvent uses them as positions in its
    // name table. A new event needs the next number, a name constant below and an entry at the
    // same position in that table.
    EVENT_GAME_START = 0,
    EVENT_GAME_OVER = 1,
    EVENT_GAME_PAUSE = 2,
    EVENT_GAME_RESUME = 3,
    EVENT_GAME_MONEY_CHANGE = 4,
    EVENT_GAME_BACK_HOME = 5,
    EVENT_GAME_READY = 6,
    EVENT_GAME_UPDATE_VEDIO = 7,
    EVENT_GAME_GOTOGAME = 8,
    EVENT_GAME_GOTOOVER = 9,
    EVENT_GAME_TIP_CHANGE = 10,
    EVENT_10GAME_UPDATE_VEDIO = 11,
};

inline constexpr const char* s_event_game_start = "EVENT_GAME_START";
inline constexpr const char* s_event_game_over = "EVENT_GAME_OVER";
inline constexpr const char* s_event_game_pause = "EVENT_GAME_PAUSE";
inline constexpr const char* s_event_game_resume = "EVENT_GAME_RESUME";
inline constexpr const char* s_event_game_money_change = "EVENT_GAME_MONEY_CHANGE";
inline constexpr const char* s_event_game_back_home = "EVENT_GAME_BACK_HOME";
inline constexpr const char* s_event_game_ready = "EVENT_GAME_READY";
inline constexpr const char* s_event_game_update_vedio = "EVENT_GAME_UPDATE_VEDIO";
inline constexpr const char* s_event_game_gotogame = "EVENT_GAME_GOTOGAME";
inline constexpr const char* s_event_game_gotoover = "EVENT_GAME_GOTOOVER";
inline constexpr const char* s_event_game_tip_change = "EVENT_GAME_TIP_CHANGE";
inline constexpr const char* s_event_10game_update_vedio = "EVENT_10GAME_UPDATE_VEDIO";
