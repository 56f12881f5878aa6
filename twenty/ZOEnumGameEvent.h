/*
 * Pairs ten event numbers with the names they travel under. The numbers run from 0 without a gap
 * because ZOGameEvent.cpp lists the names in the same order and looks them up by number, so a new
 * event needs a value, a string here and an entry at the matching place in that list.
 */
#pragma once
// The Twenty game's custom events. Each value is dispatched under one fixed name (ZOGameEvent).

enum ZOEnumGameEvent {
    ZOEVENT_GAME_START = 0,
    ZOEVENT_GAME_OVER = 1,
    ZOEVENT_GAME_PAUSE = 2,
    ZOEVENT_GAME_RESUME = 3,
    ZOEVENT_GAME_SCORE_CHANGE = 4,
    ZOEVENT_GAME_BACK_HOME = 5,
    ZOEVENT_GAME_READY = 6,
    ZOEVENT_GAME_UPDATE_VEDIO = 7,
    ZOEVENT_GAME_GOTONEXT = 8,
    ZOEVENT_GAME_UPDATELEVEL = 9,
};

// Listeners and throws meet on this text, so no two events may share a string.
inline constexpr const char* s_zoevent_game_start = "ZOEVENT_GAME_START";
inline constexpr const char* s_zoevent_game_over = "ZOEVENT_GAME_OVER";
inline constexpr const char* s_zoevent_game_pause = "ZOEVENT_GAME_PAUSE";
inline constexpr const char* s_zoevent_game_resume = "ZOEVENT_GAME_RESUME";
inline constexpr const char* s_zoevent_game_score_change = "ZOEVENT_GAME_SCORE_CHANGE";
inline constexpr const char* s_zoevent_game_back_home = "ZOEVENT_GAME_BACK_HOME";
inline constexpr const char* s_zoevent_game_ready = "ZOEVENT_GAME_READY";
inline constexpr const char* s_zoevent_game_update_vedio = "ZOEVENT_GAME_UPDATE_VEDIO";
inline constexpr const char* s_zoevent_game_gotonext = "ZOEVENT_GAME_GOTONEXT";
inline constexpr const char* s_zoevent_game_updatelevel = "ZOEVENT_GAME_UPDATELEVEL";
