#pragma once
// Notifications the hub posts for the games. They live in the frame so a game can observe them
// without including the hub, which sits above every game.

// Posted (no object) when the application has gone to the background, so a game can keep what a
// phone would lose if it killed the application there.
inline constexpr const char* kEnterBackgroundNotification = "app_did_enter_background";
// Posted when a closed rewarded video of the Block game's type pays out.
inline constexpr const char* kVideoRewardNotification = "videoreward_item";
