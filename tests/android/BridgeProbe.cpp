// Native helpers of the JVM bridge tests (com.tarnwick.puzzle.test.BridgeProbe). They live in their
// own library, linked against the product's shared library, so every call below reaches the one copy
// of the product that the Java virtual machine loaded. Declared without jni.h: on this ABI the
// JNIEnv* and jclass arguments pass as void*, jboolean as unsigned char and jint as int.

#include <filesystem>

#include "app/Advertisement.h"
#include "hub/VideoReward.h"
#include "engine/core/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Settings.h"

#define TW_EXPORT __attribute__((visibility("default")))

namespace {

constexpr const char* kVideoTypeKey = "user_data_videotype";
constexpr const char* kSudokuVideoEvent = "EVENT_GAME_UPDATE_VEDIO";

int sudokuRewards = 0;
int blockRewards = 0;
tw::RefPtr<tw::Node> observer;

} // namespace

extern "C" {

// Without an entry of its own, the VM would run the product's JNI_OnLoad a second time for this library.
TW_EXPORT int JNI_OnLoad(void* /*vm*/, void* /*reserved*/)
{
    return 0x00010006; // JNI_VERSION_1_6
}

TW_EXPORT void Java_com_tarnwick_puzzle_test_BridgeProbe_start(void*, void*)
{
    std::filesystem::remove_all(TW_PROBE_DATA_DIR);
    tw::FileUtils::getInstance()->setWritablePath(TW_PROBE_DATA_DIR);
    tw::Settings::reset();

    tw::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kSudokuVideoEvent, [](tw::EventCustom*) { ++sudokuRewards; });
    observer = tw::Node::create();
    tw::NotificationCenter::getInstance()->addObserver(
        observer.get(), [](tw::Ref*) { ++blockRewards; }, kVideoRewardNotification, nullptr);
}

TW_EXPORT unsigned char Java_com_tarnwick_puzzle_test_BridgeProbe_hasAwardRedeo(void*, void*)
{
    return Advertisement::hasAwardRedeo() ? 1 : 0;
}

TW_EXPORT void Java_com_tarnwick_puzzle_test_BridgeProbe_showAwardRedeo(void*, void*)
{
    Advertisement::showAwardRedeo();
}

TW_EXPORT void Java_com_tarnwick_puzzle_test_BridgeProbe_showIntersAd(void*, void*)
{
    Advertisement::showIntersAd();
}

TW_EXPORT void Java_com_tarnwick_puzzle_test_BridgeProbe_setVideoType(void*, void*, int type)
{
    if (type < 0) {
        tw::Settings::getInstance()->deleteValueForKey(kVideoTypeKey);
    } else {
        tw::Settings::getInstance()->setIntegerForKey(kVideoTypeKey, type);
    }
}

TW_EXPORT int Java_com_tarnwick_puzzle_test_BridgeProbe_sudokuRewards(void*, void*)
{
    return sudokuRewards;
}

TW_EXPORT int Java_com_tarnwick_puzzle_test_BridgeProbe_blockRewards(void*, void*)
{
    return blockRewards;
}

} // extern "C"
