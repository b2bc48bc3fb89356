/*
 * Forwards the process-ending request to a static Java method without arguments.
 */
#include "engine/jni/platform_calls.h"

#include "engine/jni/jni_helper.h"

namespace engine::jni {

bool terminateProcess() { return callStaticVoidMethod(kEngineJavaClass, "terminateProcess", "()V"); }

}  // namespace engine::jni
