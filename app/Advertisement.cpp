/*
 * Asks the host activity for advertisements by looking up one of its static methods by name and
 * calling it only if found. The interstitial gate is the one piece of state and lives in memory,
 * so the first request of a run passes.
 */
#include "app/Advertisement.h"

#include <optional>

#include "app/GameUtil.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"

long Advertisement::m_AdIntervalTime = 0;

namespace {

std::optional<tw::NativeBridge::MethodHandle> findActivityMethod(const char* name, const char* signature)
{
    return tw::NativeBridge::getInstance()->findStaticMethod(Advertisement::kActivityClass, name, signature);
}

void callActivityVoid(const char* name)
{
    if (auto method = findActivityMethod(name, "()V")) {
        tw::NativeBridge::getInstance()->callStaticVoid(*method);
    }
}

} // namespace

void Advertisement::showIntersAd()
{
    const long now = GameUtil::getCurrentTime();
    tw::log("adtime-->%ld", now - m_AdIntervalTime);
    // With the last one at 100, a request at 130 is dropped and one at 131 passes.
    if (now - m_AdIntervalTime > kInterstitialGapSeconds) {
        callActivityVoid(kShowInterAd);
        m_AdIntervalTime = now;
    }
}

bool Advertisement::hasAwardRedeo()
{
    auto method = findActivityMethod(kHasVideoAd, "()Z");
    return method && tw::NativeBridge::getInstance()->callStaticBool(*method);
}

void Advertisement::showAwardRedeo()
{
    callActivityVoid(kPlayVideoAd);
}
