/*
 * Finds and calls static Java methods through JNI. A VM pointer must be stored first, normally by
 * onLoad(); until then finds return nothing and calls do nothing or answer false. Each operation
 * gets the calling thread's environment, and finds go through a shared class cache. Java
 * exceptions are cleared after each lookup or call, so none stays pending for the next JNI call.
 */
#include "engine/platform/JniBridge.h"

#include <jni.h>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace tw {

namespace {

// Without a VM, environment() returns null and every find or call ends early.
JavaVM* gVm = nullptr;
std::mutex gClassesMutex;
// Global references to the classes found so far, by class path (found once, kept for the process).
std::map<std::string, jclass, std::less<>> gClasses;

// The calling thread's JNI environment, attaching the thread when it is not attached yet.
JNIEnv* environment() {
    if (gVm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = gVm->GetEnv(&env, JNI_VERSION_1_6);
    // A JNIEnv belongs to one thread, so it is asked for on each use and not stored. A native
    // thread is attached on its first use and stays attached afterwards.
    if (status == JNI_EDETACHED) {
        if (gVm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            log("JniBridge: cannot attach this thread to the Java VM");
            return nullptr;
        }
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// A pending Java exception is cleared so that a missing method or a throwing call is skipped.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

jclass findClass(JNIEnv* env, std::string_view classPath) {
    // The lock is held across the lookup and the insert, so two threads cannot both create a
    // global reference for one class.
    std::lock_guard lock(gClassesMutex);
    if (auto it = gClasses.find(classPath); it != gClasses.end()) {
        return it->second;
    }
    const std::string path(classPath);
    jclass local = env->FindClass(path.c_str());
    // The exception test comes first: testing for null first would skip the clearing. A failed
    // lookup is not cached, so a later call tries again.
    if (clearException(env) || local == nullptr) {
        return nullptr;
    }
    // A local reference ends with the native call that made it; the cached one must be global. It
    // also keeps the class loaded, which keeps its method ids valid.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    gClasses.emplace(path, global);
    return global;
}

} // namespace

void JniBridge::setJavaVM(void* vm) {
    gVm = static_cast<JavaVM*>(vm);
}

int JniBridge::onLoad(void* vm) {
    setJavaVM(vm);
    NativeBridge::setInstance(std::make_unique<JniBridge>());
    return JNI_VERSION_1_6;
}

std::optional<NativeBridge::MethodHandle> JniBridge::findStaticMethod(std::string_view classPath,
                                                                      std::string_view name,
                                                                      std::string_view signature) {
    JNIEnv* env = environment();
    if (env == nullptr) {
        return std::nullopt;
    }
    jclass cls = findClass(env, classPath);
    if (cls == nullptr) {
        return std::nullopt;
    }
    // JNI needs null-terminated strings, which a string_view does not promise.
    const std::string methodName(name);
    const std::string methodSignature(signature);
    jmethodID method = env->GetStaticMethodID(cls, methodName.c_str(), methodSignature.c_str());
    if (clearException(env) || method == nullptr) {
        return std::nullopt;
    }
    MethodHandle handle;
    handle.classPath = classPath;
    handle.name = methodName;
    handle.signature = methodSignature;
    handle.native = cls;
    handle.nativeMethod = method;
    return handle;
}

void JniBridge::callStaticVoid(const MethodHandle& method) {
    JNIEnv* env = environment();
    if (env == nullptr || method.native == nullptr || method.nativeMethod == nullptr) {
        return;
    }
    env->CallStaticVoidMethod(static_cast<jclass>(method.native), static_cast<jmethodID>(method.nativeMethod));
    if (clearException(env)) {
        log("JniBridge: %s.%s threw; ignored", method.classPath.c_str(), method.name.c_str());
    }
}

bool JniBridge::callStaticBool(const MethodHandle& method) {
    JNIEnv* env = environment();
    if (env == nullptr || method.native == nullptr || method.nativeMethod == nullptr) {
        return false;
    }
    const jboolean result =
        env->CallStaticBooleanMethod(static_cast<jclass>(method.native), static_cast<jmethodID>(method.nativeMethod));
    // After a throw the returned value means nothing, so the exception is checked before the
    // result is used.
    if (clearException(env)) {
        log("JniBridge: %s.%s threw; answering false", method.classPath.c_str(), method.name.c_str());
        return false;
    }
    return result == JNI_TRUE;
}

} // namespace tw
