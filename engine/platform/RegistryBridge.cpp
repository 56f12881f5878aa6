/*
 * Serves bridge calls from a map of functions keyed by class path, name and signature.
 * Registration fills the map, a find only checks that the key exists, and each call looks the key
 * up again from the handle's strings. Calls that reach a registered entry are logged until
 * takeCalls() empties the log.
 */
#include "engine/platform/RegistryBridge.h"

#include "engine/core/Log.h"

namespace tw {

namespace {

// Checks the JNI return type: "()Z" ends in ")Z" and passes, while "(Z)V" only takes a boolean and
// fails. The size test keeps size() - 2 from wrapping around.
bool returnsBool(std::string_view signature) {
    return signature.size() >= 2 && signature.substr(signature.size() - 2) == ")Z";
}

} // namespace

RegistryBridge* RegistryBridge::install() {
    auto bridge = std::make_unique<RegistryBridge>();
    // The raw pointer is taken before ownership moves away; it is valid until another bridge is
    // installed.
    RegistryBridge* raw = bridge.get();
    NativeBridge::setInstance(std::move(bridge));
    return raw;
}

void RegistryBridge::registerVoid(std::string_view classPath, std::string_view name, std::string_view signature,
                                  VoidMethod method) {
    // An entry fills one of its two functions and leaves the other empty; the calls choose by
    // which one is set.
    methods_[Key(classPath, name, signature)] = Entry{std::move(method), nullptr};
}

void RegistryBridge::registerBool(std::string_view classPath, std::string_view name, std::string_view signature,
                                  BoolMethod method) {
    if (!returnsBool(signature)) {
        log("RegistryBridge: %.*s.%.*s%.*s does not return a boolean; not registered",
            static_cast<int>(classPath.size()), classPath.data(), static_cast<int>(name.size()), name.data(),
            static_cast<int>(signature.size()), signature.data());
        return;
    }
    methods_[Key(classPath, name, signature)] = Entry{nullptr, std::move(method)};
}

void RegistryBridge::unregisterAll() {
    methods_.clear();
}

std::optional<NativeBridge::MethodHandle> RegistryBridge::findStaticMethod(std::string_view classPath,
                                                                           std::string_view name,
                                                                           std::string_view signature) {
    if (methods_.find(Key(classPath, name, signature)) == methods_.end()) {
        return std::nullopt;
    }
    MethodHandle handle;
    handle.classPath = classPath;
    handle.name = name;
    handle.signature = signature;
    return handle;
}

const RegistryBridge::Entry* RegistryBridge::lookup(const MethodHandle& method) {
    // Looked up again at call time: a method unregistered since the find is skipped, not called.
    auto it = methods_.find(Key(method.classPath, method.name, method.signature));
    if (it == methods_.end()) {
        return nullptr;
    }
    // Recorded only once the entry is found, and before the function runs, so nested calls appear
    // after the call that made them.
    calls_.push_back(method.classPath + "." + method.name);
    return &it->second;
}

void RegistryBridge::callStaticVoid(const MethodHandle& method) {
    if (const Entry* entry = lookup(method)) {
        if (entry->voidMethod) {
            entry->voidMethod();
        } else if (entry->boolMethod) {
            // A void call may reach a boolean method; its result is dropped.
            entry->boolMethod();
        }
    }
}

bool RegistryBridge::callStaticBool(const MethodHandle& method) {
    const Entry* entry = lookup(method);
    // A void method called this way answers false without running, though lookup() has already
    // recorded the call.
    if (entry == nullptr || !entry->boolMethod) {
        return false;
    }
    return entry->boolMethod();
}

std::vector<std::string> RegistryBridge::takeCalls() {
    return std::exchange(calls_, {});
}

} // namespace tw
