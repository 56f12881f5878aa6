/*
 * Owns the single bridge in use; setting null installs an empty RegistryBridge, so getInstance()
 * does not return null.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/platform/RegistryBridge.h"

namespace tw {

namespace {

std::unique_ptr<NativeBridge>& installed() {
    // The holder is never deleted, so it stays usable during static destruction.
    static auto* bridge = new std::unique_ptr<NativeBridge>(std::make_unique<RegistryBridge>());
    return *bridge;
}

} // namespace

NativeBridge* NativeBridge::getInstance() {
    return installed().get();
}

void NativeBridge::setInstance(std::unique_ptr<NativeBridge> bridge) {
    installed() = bridge ? std::move(bridge) : std::make_unique<RegistryBridge>();
}

} // namespace tw
