#pragma once
// Where a closed rewarded video pays out, by the video type the game stored when it started the
// video: 1 raises the Sudoku event "EVENT_GAME_UPDATE_VEDIO", 2 posts the notification
// "videoreward_item" for the Block game, any other type does nothing. Both the native entry
// Java_com_tarnwick_puzzle_AppActivity_closeVideo and the desktop stand-in activity end here.
// Main thread only: the reward is dispatched at once.

#include "app/AppNotifications.h"

void onVideoClosed();
