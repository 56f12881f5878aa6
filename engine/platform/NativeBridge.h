#pragma once
// Calls into the host activity's static methods, found by class path, name and JNI signature
// ("com/tarnwick/puzzle/AppActivity", "showVideo", "()V"). A method that is not there is skipped.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class NativeBridge {
public:
    // Names a found method; only meaningful to the bridge that returned it.
    struct MethodHandle {
        std::string classPath;
        std::string name;
        std::string signature;
        void* native = nullptr; // the bridge's own reference (a JNI class and method id)
        void* nativeMethod = nullptr;
    };

    // The bridge in use: the one installed last, by default an empty registry bridge.
    static NativeBridge* getInstance();
    static void setInstance(std::unique_ptr<NativeBridge> bridge);

    virtual ~NativeBridge() = default;

    // Nothing when the class or method is not there (any pending host error is cleared).
    virtual std::optional<MethodHandle> findStaticMethod(std::string_view classPath, std::string_view name,
                                                         std::string_view signature) = 0;
    virtual void callStaticVoid(const MethodHandle& method) = 0;
    // false when the call fails.
    virtual bool callStaticBool(const MethodHandle& method) = 0;
};

} // namespace tw
