#pragma once
// The in-process bridge: static methods are registered as functions (the desktop stand-in activity
// and tests fill it).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace tw {

class RegistryBridge : public NativeBridge {
public:
    using VoidMethod = std::function<void()>;
    using BoolMethod = std::function<bool()>;

    // Installs a fresh, empty registry as NativeBridge::getInstance() and returns it.
    static RegistryBridge* install();

    // A function returning bool answers callStaticBool and needs a ")Z" signature; any other
    // function is a void method. Registering the same class path, name and signature again
    // replaces the function.
    template <typename F>
    void registerStaticMethod(std::string_view classPath, std::string_view name, std::string_view signature, F method) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, bool>) {
            registerBool(classPath, name, signature, BoolMethod(std::move(method)));
        } else {
            registerVoid(classPath, name, signature, VoidMethod(std::move(method)));
        }
    }
    void unregisterAll();

    std::optional<MethodHandle> findStaticMethod(std::string_view classPath, std::string_view name,
                                                 std::string_view signature) override;
    void callStaticVoid(const MethodHandle& method) override;
    bool callStaticBool(const MethodHandle& method) override;

    // Every call made through this bridge, as "classPath.name" in order (for tests and the driver).
    std::vector<std::string> takeCalls();

private:
    struct Entry {
        VoidMethod voidMethod;
        BoolMethod boolMethod;
    };
    void registerVoid(std::string_view classPath, std::string_view name, std::string_view signature, VoidMethod method);
    void registerBool(std::string_view classPath, std::string_view name, std::string_view signature, BoolMethod method);
    using Key = std::tuple<std::string, std::string, std::string>;
    // The entry of a handle, recording the call; null when it is not (or no longer) registered.
    const Entry* lookup(const MethodHandle& method);

    std::map<Key, Entry> methods_;
    std::vector<std::string> calls_;
};

} // namespace tw
