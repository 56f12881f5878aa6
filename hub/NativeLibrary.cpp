// The entry points of the product's shared library that the Java virtual machine looks for.
// Declared without jni.h: on this ABI a JavaVM* and a jint pass as void* and int.

#include "engine/core/Log.h"
#include "engine/platform/JniBridge.h"

extern "C" __attribute__((visibility("default"))) int JNI_OnLoad(void* vm, void* /*reserved*/)
{
    tw::log("tarnwick_puzzles: native library loaded");
    return tw::JniBridge::onLoad(vm);
}
