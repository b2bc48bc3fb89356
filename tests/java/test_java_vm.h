#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/jni/jni_helper.h"
#include "host/java_vm.h"
#include "src/core/links/links.h"

// The test process's one Java VM, started on first use the way the desktop host starts it: our
// classes on the class path, and Main.onCreate loading libdunevar, whose load hook hands the VM to
// the engine and whose exported entry points Java then calls. The entry points reach the game
// through its town links, which record here what Java handed over.

// What the native entry points have passed on; tests clear it before they start.
struct NativeCalls {
    std::vector<std::pair<int, int>> buySucceeded;  // (tag, diamonds)
    int buyFailed = 0;
    std::vector<std::pair<std::string, std::string>> deviceInfo;  // (device id, mac)
};

inline NativeCalls& nativeCalls() {
    static NativeCalls calls;
    return calls;
}

// What the start observed.
struct JavaStart {
    JavaVM* vm = nullptr;
    JavaVM* engineVMBeforeLoad = nullptr;  // the engine's VM before Main.onCreate
    JavaVM* engineVMAfterLoad = nullptr;   // and after: the load hook's doing
    std::vector<std::pair<std::string, std::string>> deviceInfo;  // reported during the start
    bool onCreateThrew = false;
};

inline JavaStart& javaStart() {
    static JavaStart start;
    return start;
}

inline JNIEnv* testEnv() {
    static JNIEnv* env = []() -> JNIEnv* {
        townLinks().buySucceed = [](int tag, int diamonds) { nativeCalls().buySucceeded.emplace_back(tag, diamonds); };
        townLinks().buyFailed = [] { ++nativeCalls().buyFailed; };
        townLinks().setDeviceInfo = [](const char* id, const char* mac) { nativeCalls().deviceInfo.emplace_back(id, mac); };

        host::JavaVMSettings settings;
        settings.classPath = RQ_JAVA_JAR;
        settings.classArchive = RQ_JAVA_CLASS_ARCHIVE;
        settings.libraryPath = RQ_GAME_LIBRARY_DIR;
        settings.checkJni = true;
        settings.properties = {"dunevar.deviceId=test-device-7", "dunevar.mac=aa:bb:cc:dd:ee:ff"};
        JavaStart& start = javaStart();
        start.vm = host::startJavaVM(settings);
        if (!start.vm) {
            ADD_FAILURE() << "no Java VM";
            return nullptr;
        }
        JNIEnv* e = nullptr;
        start.vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
        start.engineVMBeforeLoad = engine::jni::getJavaVM();
        jclass mainClass = e->FindClass("com/zandrikos/dunevar/Main");
        if (!mainClass) {
            engine::jni::clearException(e, "FindClass(Main)");
            ADD_FAILURE() << "our Java classes are not in " << RQ_JAVA_JAR;
            return nullptr;
        }
        e->CallStaticVoidMethod(mainClass, e->GetStaticMethodID(mainClass, "onCreate", "()V"));
        start.onCreateThrew = engine::jni::clearException(e, "Main.onCreate");
        e->DeleteLocalRef(mainClass);
        start.engineVMAfterLoad = engine::jni::getJavaVM();
        start.deviceInfo = std::exchange(nativeCalls().deviceInfo, {});
        return e;
    }();
    return env;
}

// Sets a Java system property (System.setProperty).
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

// Main.drainGLThreadQueue(): runs what Java queued for the GL thread; returns how many ran.
inline int drainGLThreadQueue() {
    JNIEnv* env = testEnv();
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    jmethodID drain = env->GetStaticMethodID(mainClass, "drainGLThreadQueue", "()I");
    jint ran = env->CallStaticIntMethod(mainClass, drain);
    EXPECT_FALSE(engine::jni::clearException(env, "Main.drainGLThreadQueue"));
    env->DeleteLocalRef(mainClass);
    return ran;
}
