/*
 * Checks the bridge that answers static method lookups from a table of C++ callables, and the
 * single-instance rules of the bridge and the application. A test registers a lambda under a class
 * path, name and signature, finds it to get a handle, then calls through that handle and compares
 * counters and the call log. Finding comes first because its result may be empty and the calls
 * need the found handle. The instance tests work on process-wide state, which each of them puts
 * back before it ends.
 */
#include "engine/platform/RegistryBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"

namespace tw {
namespace {

constexpr const char* kActivity = "com/tarnwick/puzzle/AppActivity";

TEST(RegistryBridge, FindsOnlyRegisteredMethods) {
    RegistryBridge bridge;
    int shown = 0;
    bridge.registerStaticMethod(kActivity, "showVideo", "()V", [&shown] { ++shown; });
    bridge.registerStaticMethod(kActivity, "isVideoReady", "()Z", [] { return true; });
    // The three misses each change one part of the key, first the signature, then the name, then
    // the class path, so a lookup that ignored one of them would fail a row.
    const struct {
        const char* classPath;
        const char* name;
        const char* signature;
        bool found;
    } cases[] = {
        {kActivity, "showVideo", "()V", true},
        {kActivity, "isVideoReady", "()Z", true},
        {kActivity, "showVideo", "()Z", false},
        {kActivity, "hideVideo", "()V", false},
        {"com/other/Activity", "showVideo", "()V", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bridge.findStaticMethod(c.classPath, c.name, c.signature).has_value(), c.found)
            << c.classPath << "." << c.name << c.signature;
    }
    EXPECT_EQ(shown, 0); // finding calls nothing
}

TEST(RegistryBridge, CallsVoidAndAnswersBool) {
    RegistryBridge bridge;
    int shown = 0;
    bool ready = false;
    bridge.registerStaticMethod(kActivity, "showVideo", "()V", [&shown] { ++shown; });
    bridge.registerStaticMethod(kActivity, "isVideoReady", "()Z", [&ready] { return ready; });

    const auto show = bridge.findStaticMethod(kActivity, "showVideo", "()V");
    const auto isReady = bridge.findStaticMethod(kActivity, "isVideoReady", "()Z");
    ASSERT_TRUE(show && isReady);
    bridge.callStaticVoid(*show);
    bridge.callStaticVoid(*show);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(bridge.callStaticBool(*isReady));
    ready = true;
    EXPECT_TRUE(bridge.callStaticBool(*isReady));
    EXPECT_FALSE(bridge.callStaticBool(*show)); // a void method answers false
    // Calls are logged in order as class path, dot and name, without the signature. The last entry
    // comes from the bool call on the void method.
    EXPECT_EQ(bridge.takeCalls(), (std::vector<std::string>{kActivity + std::string(".showVideo"),
                                                            kActivity + std::string(".showVideo"),
                                                            kActivity + std::string(".isVideoReady"),
                                                            kActivity + std::string(".isVideoReady"),
                                                            kActivity + std::string(".showVideo")}));
}

TEST(RegistryBridge, MethodGoneSinceTheFindIsSkipped) {
    RegistryBridge bridge;
    int shown = 0;
    bridge.registerStaticMethod(kActivity, "showVideo", "()V", [&shown] { ++shown; });
    bridge.registerStaticMethod(kActivity, "isVideoReady", "()Z", [] { return true; });
    const auto show = bridge.findStaticMethod(kActivity, "showVideo", "()V");
    const auto isReady = bridge.findStaticMethod(kActivity, "isVideoReady", "()Z");
    ASSERT_TRUE(show && isReady);
    // The handles stay in hand while the table behind them is emptied, so the calls must cope with
    // a handle that leads nowhere: nothing runs, bool answers false and the log stays empty.
    bridge.unregisterAll();
    bridge.callStaticVoid(*show);
    EXPECT_FALSE(bridge.callStaticBool(*isReady));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(bridge.takeCalls().empty());
}

TEST(RegistryBridge, BoolFunctionNeedsABoolSignature) {
    RegistryBridge bridge;
    // The lambda returns bool but the signature promises void, and the mismatched entry cannot be
    // found.
    bridge.registerStaticMethod(kActivity, "isVideoReady", "()V", [] { return true; });
    EXPECT_FALSE(bridge.findStaticMethod(kActivity, "isVideoReady", "()V").has_value());
}

TEST(NativeBridge, InstalledBridgeIsTheInstance) {
    // Asked before install, so this is the bridge that exists by default.
    EXPECT_NE(dynamic_cast<RegistryBridge*>(NativeBridge::getInstance()), nullptr);
    RegistryBridge* bridge = RegistryBridge::install();
    EXPECT_EQ(NativeBridge::getInstance(), bridge);
    NativeBridge::setInstance(nullptr); // back to an empty registry
    EXPECT_NE(NativeBridge::getInstance(), nullptr);
    EXPECT_FALSE(NativeBridge::getInstance()->findStaticMethod(kActivity, "showVideo", "()V").has_value());
}

class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(Application, InstanceIsTheLiveApplication) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        // The true comes from TestApp, which shows that the call through the base pointer reaches
        // the live object.
        EXPECT_TRUE(Application::getInstance()->applicationDidFinishLaunching());
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

} // namespace
} // namespace tw
