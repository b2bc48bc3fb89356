#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/jni/jni_helper.h"
#include "host/java_vm.h"

// The test process's one Java VM, started on first use with our classes on its class path. The
// natives of Main and vostrelundAdr are this program's recorders (registered with
// RegisterNatives), so every test sees what Java handed to the native side.

// What the recorders have seen; tests clear it before they start.
struct NativeCalls {
    std::vector<std::pair<int, int>> buySucceeded;  // (tag, diamonds)
    int buyFailed = 0;
    std::vector<std::pair<std::string, std::string>> deviceInfo;  // (device id, mac)
};
inline NativeCalls& nativeCalls();

namespace test_java_vm_detail {

inline void JNICALL recordBuySucceed(JNIEnv*, jclass, jint tag, jint diamonds) {
    nativeCalls().buySucceeded.emplace_back(tag, diamonds);
}
inline void JNICALL recordBuyFailed(JNIEnv*, jclass) { ++nativeCalls().buyFailed; }
inline void JNICALL recordDeviceInfo(JNIEnv* env, jclass, jstring deviceId, jstring mac) {
    nativeCalls().deviceInfo.emplace_back(engine::jni::toUTF8(env, deviceId), engine::jni::toUTF8(env, mac));
}

inline void registerRecorders(JNIEnv* env) {
    JNINativeMethod mainMethods[] = {
        {const_cast<char*>("nativeBuySucceed"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(recordBuySucceed)},
        {const_cast<char*>("nativeBuyFailed"), const_cast<char*>("()V"), reinterpret_cast<void*>(recordBuyFailed)},
    };
    JNINativeMethod bridgeMethods[] = {
        {const_cast<char*>("nativeSetDeviceInfo"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(recordDeviceInfo)},
    };
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    jclass bridgeClass = env->FindClass("com/zandrikos/dunevar/vostrelundAdr");
    if (!mainClass || !bridgeClass) { ADD_FAILURE() << "our Java classes are not on the class path"; return; }
    EXPECT_EQ(env->RegisterNatives(mainClass, mainMethods, 2), JNI_OK);
    EXPECT_EQ(env->RegisterNatives(bridgeClass, bridgeMethods, 1), JNI_OK);
    env->DeleteLocalRef(mainClass);
    env->DeleteLocalRef(bridgeClass);
}

}  // namespace test_java_vm_detail

inline NativeCalls& nativeCalls() {
    static NativeCalls calls;
    return calls;
}

inline JNIEnv* testEnv() {
    static JNIEnv* env = [] {
        host::JavaVMSettings settings;
        settings.classPath = RQ_JAVA_JAR;
        settings.checkJni = true;
        settings.properties = {"dunevar.library=", "dunevar.deviceId=test-device-7", "dunevar.mac=aa:bb:cc:dd:ee:ff"};
        JavaVM* vm = host::startJavaVM(settings);
        if (!vm) {
            ADD_FAILURE() << "no Java VM";
            return static_cast<JNIEnv*>(nullptr);
        }
        engine::jni::setJavaVM(vm);
        JNIEnv* e = engine::jni::getEnv();
        test_java_vm_detail::registerRecorders(e);
        return e;
    }();
    return env;
}

inline void setJavaProperty(const char* name, const char* value) {
    JNIEnv* env = testEnv();
    jclass system = env->FindClass("java/lang/System");
    jmethodID set = env->GetStaticMethodID(system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    jstring jname = env->NewStringUTF(name);
    jstring jvalue = env->NewStringUTF(value);
    jobject old = env->CallStaticObjectMethod(system, set, jname, jvalue);
    EXPECT_FALSE(engine::jni::clearException(env, "System.setProperty"));
    if (old) env->DeleteLocalRef(old);
    env->DeleteLocalRef(jname);
    env->DeleteLocalRef(jvalue);
    env->DeleteLocalRef(system);
}

inline int drainGLThreadQueue() {
    JNIEnv* env = testEnv();
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    jmethodID drain = env->GetStaticMethodID(mainClass, "drainGLThreadQueue", "()I");
    jint ran = env->CallStaticIntMethod(mainClass, drain);
    EXPECT_FALSE(engine::jni::clearException(env, "Main.drainGLThreadQueue"));
    env->DeleteLocalRef(mainClass);
    return ran;
}
