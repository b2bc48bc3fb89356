// The entry points the Java part calls in the library.

#include <jni.h>

#include "engine/jni/jni_helper.h"
#include "src/core/links/town_links.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::jni::setJavaVM(vm);
    // The version the game was built against, whatever the VM supports.
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_zandrikos_dunevar_Main_nativeBuyFailed(JNIEnv* /*env*/, jclass /*caller*/) {
    townLinks().buyFailed();
}

JNIEXPORT void JNICALL Java_com_zandrikos_dunevar_Main_nativeBuySucceed(JNIEnv* /*env*/, jclass /*caller*/,
                                                                        jint productTag, jint diamonds) {
    townLinks().buySucceed(productTag, diamonds);
}

JNIEXPORT void JNICALL Java_com_zandrikos_dunevar_vostrelundAdr_nativeSetDeviceInfo(JNIEnv* env, jclass /*caller*/,
                                                                                   jstring deviceId, jstring mac) {
    // Both texts are handed on and both are always released, whatever the receiver does.
    const char* deviceIdText = deviceId ? env->GetStringUTFChars(deviceId, nullptr) : nullptr;
    const char* macText = mac ? env->GetStringUTFChars(mac, nullptr) : nullptr;
    townLinks().setDeviceInfo(deviceIdText ? deviceIdText : "", macText ? macText : "");
    if (deviceIdText) env->ReleaseStringUTFChars(deviceId, deviceIdText);
    if (macText) env->ReleaseStringUTFChars(mac, macText);
}

}  // extern "C"
