#pragma once
// The bridge into a Java virtual machine. This header does not include jni.h; only JniBridge.cpp does.
// Built only when a JDK is found (TW_HAVE_JNI is defined for users of tw_platform then).
//
// The shared library's JNI_OnLoad (written by the product, which owns that library) returns
// tw::JniBridge::onLoad(vm): it stores the JavaVM and installs a JniBridge as the NativeBridge.

#include "engine/platform/NativeBridge.h"

namespace tw {

class JniBridge : public NativeBridge {
public:
    // The JavaVM* (as void* so callers need no jni.h); stored once, used by every JniBridge.
    static void setJavaVM(void* vm);
    // Stores the VM, installs a JniBridge as NativeBridge::getInstance(); returns the JNI version
    // JNI_OnLoad must answer.
    static int onLoad(void* vm);

    std::optional<MethodHandle> findStaticMethod(std::string_view classPath, std::string_view name,
                                                 std::string_view signature) override;
    void callStaticVoid(const MethodHandle& method) override;
    bool callStaticBool(const MethodHandle& method) override;
};

} // namespace tw
