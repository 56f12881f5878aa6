#include "hub/VideoReward.h"

#include "app/UserData.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "sudoku/screens/GameEvent.h"

namespace {

constexpr int kSudokuVideo = 1;
constexpr int kBlockVideo = 2;

} // namespace

void onVideoClosed()
{
    const int type = UserData::getVideoType();
    switch (type) {
    case kSudokuVideo:
        GameEvent::throwEvent(EVENT_GAME_UPDATE_VEDIO, nullptr);
        break;
    case kBlockVideo:
        tw::NotificationCenter::getInstance()->postNotification(kVideoRewardNotification);
        break;
    default:
        tw::log("closeVideo: no reward for video type %d", type);
        break;
    }
}

// The activity's static native closeVideo(); declared without jni.h (JNIEnv* and jclass pass as
// void* on this ABI). The activity calls it on the engine's main thread.
extern "C" __attribute__((visibility("default"))) void Java_com_tarnwick_puzzle_AppActivity_closeVideo(void* /*env*/,
                                                                                                    void* /*clazz*/)
{
    onVideoClosed();
}
