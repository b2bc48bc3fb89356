// The Java side, the engine's JNI layer and the library's entry points against a real Java VM:
// calls both ways.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/jni/jni_helper.h"
#include "tests/java/test_java_vm.h"

namespace {

// Calls the Java bridge class through the engine's JNI helpers in a real VM and checks what comes
// back. Text and requests go out by static method calls. Purchase answers return by a queue that
// the test drains by hand, standing in for the GL thread, and then appear in the record behind
// `nativeCalls()`. The VM, that queue, the record and the Java properties are shared by the tests,
// so the fixture resets what one test could leave for the next.
constexpr const char* kBridge = "com/zandrikos/dunevar/vostrelundAdr";

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        env = testEnv();
        ASSERT_NE(env, nullptr);
        // Drained before the record is cleared: an answer still queued by an earlier test lands in
        // the old record and is wiped with it. In the other order it would count against this
        // test.
        drainGLThreadQueue();
        nativeCalls() = {};
    }
    // The property outlives a test, and some tests leave it at "none" or "fail".
    void TearDown() override { setJavaProperty("dunevar.purchase", "succeed"); }

    // A JNIEnv belongs to one thread, so this one serves the test's own thread only.
    JNIEnv* env = nullptr;
};

// The Java side prints to the same process's standard output, so gtest's capture sees it. Each
// text is searched for on its own, which leaves other output free to surround it.
TEST_F(JniBridge, EachBridgeMethodAcceptsItsSignatureAndPrintsWhatItWasAsked) {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(engine::jni::callStaticVoidMethod(kBridge, "sendMail", "(Ljava/lang/String;)V", "Aldric"));
    EXPECT_TRUE(engine::jni::callStaticVoidMethod(kBridge, "openUrl", "(Ljava/lang/String;)V", "example.org/help"));
    EXPECT_TRUE(engine::jni::callStaticVoidMethod(kBridge, "recordIap", "(Ljava/lang/String;)V",
                                                  std::string("com.zandrikos.VostrelundVEXO.TQPV1,Aldric,42")));
    EXPECT_TRUE(engine::jni::callStaticVoidMethod(kBridge, "recordItem", "(Ljava/lang/String;)V", "VEXO_exp1"));
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("sendMail: Aldric"), std::string::npos) << printed;
    EXPECT_NE(printed.find("openUrl: example.org/help"), std::string::npos) << printed;
    EXPECT_NE(printed.find("recordIap: com.zandrikos.VostrelundVEXO.TQPV1,Aldric,42"), std::string::npos) << printed;
    EXPECT_NE(printed.find("recordItem: VEXO_exp1"), std::string::npos) << printed;
}

// The number of tasks drained must equal the answers expected: 1 for "succeed", 1 for "fail", 0
// for "none". The second drain finding 0 shows that no answer is queued twice.
TEST_F(JniBridge, BuyItemAnswersOnceOnTheGLThreadAsTheSettingSays) {
    struct Case {
        const char* setting;
        int succeeded;
        int failed;
    };
    for (Case c : {Case{"succeed", 1, 0}, Case{"fail", 0, 1}, Case{"none", 0, 0}}) {
        SCOPED_TRACE(c.setting);
        // Cleared for each case, or the success recorded under "succeed" would still be there when
        // "fail" checks for an empty list.
        nativeCalls() = {};
        setJavaProperty("dunevar.purchase", c.setting);
        ASSERT_TRUE(engine::jni::callStaticVoidMethod(kBridge, "buyItem", "(IIILjava/lang/String;)V", 3, 300, 2,
                                                      "Aldric"));
        // Nothing reaches the native side until the GL thread drains the queue.
        EXPECT_TRUE(nativeCalls().buySucceeded.empty());
        EXPECT_EQ(nativeCalls().buyFailed, 0);
        EXPECT_EQ(drainGLThreadQueue(), c.succeeded + c.failed);
        // An ASSERT, because the next check reads element 0.
        ASSERT_EQ(int(nativeCalls().buySucceeded.size()), c.succeeded);
        if (c.succeeded) {
            EXPECT_EQ(nativeCalls().buySucceeded[0], std::make_pair(3, 300));
        }
        EXPECT_EQ(nativeCalls().buyFailed, c.failed);
        EXPECT_EQ(drainGLThreadQueue(), 0);
    }
}

// The start happened once, before this test, so its results come from the snapshot in
// `javaStart()`; the fixture has already emptied `nativeCalls()`. That empty record is also what
// makes a repeated device report visible after the second `onCreate`.
TEST_F(JniBridge, StartLoadsTheLibraryWhoseHookHandsTheVMOverAndReportsTheDevice) {
    const JavaStart& start = javaStart();
    EXPECT_FALSE(start.onCreateThrew);
    EXPECT_EQ(start.engineVMBeforeLoad, nullptr);
    EXPECT_EQ(start.engineVMAfterLoad, start.vm);
    ASSERT_EQ(start.deviceInfo.size(), 1u);
    EXPECT_EQ(start.deviceInfo[0].first, "test-device-7");
    EXPECT_EQ(start.deviceInfo[0].second, "aa:bb:cc:dd:ee:ff");

    // A second start does nothing.
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    env->CallStaticVoidMethod(mainClass, env->GetStaticMethodID(mainClass, "onCreate", "()V"));
    EXPECT_FALSE(engine::jni::clearException(env, "Main.onCreate"));
    env->DeleteLocalRef(mainClass);
    EXPECT_TRUE(nativeCalls().deviceInfo.empty());
}

// A VM that finds the build's class archive stale or unfit starts all the same, only slower and
// larger: the VM says whether it maps one.
TEST_F(JniBridge, TheVMMapsTheClassArchiveTheBuildDumped) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID get = env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring name = env->NewStringUTF("java.vm.info");
    auto info = static_cast<jstring>(env->CallStaticObjectMethod(system, get, name));
    // Checked before `info` is used: after a throw the returned reference means nothing, and most
    // JNI calls are not allowed while an exception is pending.
    ASSERT_FALSE(engine::jni::clearException(env, "System.getProperty"));
    ASSERT_NE(info, nullptr);
    const char* text = env->GetStringUTFChars(info, nullptr);
    // HotSpot adds "sharing" to this property, as in "mixed mode, sharing", when it runs with a
    // mapped class archive.
    EXPECT_NE(std::string(text).find("sharing"), std::string::npos) << text;
    env->ReleaseStringUTFChars(info, text);
    env->DeleteLocalRef(info);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(system);
}

TEST_F(JniBridge, DeviceDetailsCrossAsUtf8) {
    jclass bridge = env->FindClass(kBridge);
    jmethodID setInfo = env->GetStaticMethodID(bridge, "nativeSetDeviceInfo", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring id = engine::jni::newStringUTF8(env, "设备-1");
    jstring mac = engine::jni::newStringUTF8(env, "");
    // The native method runs inside this call, so the record is read without draining the queue.
    env->CallStaticVoidMethod(bridge, setInfo, id, mac);
    EXPECT_FALSE(engine::jni::clearException(env, "nativeSetDeviceInfo"));
    env->DeleteLocalRef(id);
    env->DeleteLocalRef(mac);
    env->DeleteLocalRef(bridge);
    ASSERT_EQ(nativeCalls().deviceInfo.size(), 1u);
    EXPECT_EQ(nativeCalls().deviceInfo[0].first, "设备-1");
    EXPECT_EQ(nativeCalls().deviceInfo[0].second, "");
}

TEST_F(JniBridge, ACallThatCannotBeMadeIsReportedAndLeavesNoException) {
    struct Case {
        const char* what;
        const char* className;
        const char* method;
        const char* signature;
    };
    for (Case c : {Case{"no such class", "com/zandrikos/dunevar/Nowhere", "sendMail", "(Ljava/lang/String;)V"},
                   Case{"no such method", kBridge, "sendLetter", "(Ljava/lang/String;)V"},
                   Case{"wrong signature", kBridge, "buyItem", "(II)V"}}) {
        SCOPED_TRACE(c.what);
        engine::jni::StaticMethodInfo info;
        EXPECT_FALSE(engine::jni::getStaticMethodInfo(info, c.className, c.method, c.signature));
        // Also holds where the class was found but the method was not, so a failed lookup leaves
        // the caller no class reference.
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_FALSE(engine::jni::callStaticVoidMethod(c.className, c.method, c.signature, "x"));
    }
    // A method that throws: Thread.sleep refuses a negative time.
    EXPECT_FALSE(engine::jni::callStaticVoidMethod("java/lang/Thread", "sleep", "(J)V", std::int64_t{-1}));
    // Here the lookup succeeds and the method itself throws; the helper must return false and
    // clear that exception too.
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniBridge, WithoutAVMEveryCallFails) {
    JavaVM* vm = engine::jni::getJavaVM();
    // The checks up to the restoring call are EXPECTs, which carry on after a failure. An ASSERT
    // would return early and leave the later tests without a VM.
    engine::jni::setJavaVM(nullptr);
    EXPECT_EQ(engine::jni::getEnv(), nullptr);
    EXPECT_FALSE(engine::jni::callStaticVoidMethod(kBridge, "sendMail", "(Ljava/lang/String;)V", "Aldric"));
    engine::jni::StaticMethodInfo info;
    EXPECT_FALSE(engine::jni::getStaticMethodInfo(info, kBridge, "sendMail", "(Ljava/lang/String;)V"));
    engine::jni::setJavaVM(vm);
}

TEST_F(JniBridge, AnotherThreadIsAttachedForItsCalls) {
    setJavaProperty("dunevar.purchase", "fail");
    bool called = false;
    std::thread worker([&] {
        called = engine::jni::callStaticVoidMethod(kBridge, "buyItem", "(IIILjava/lang/String;)V", 1, 60, 0, "Aldric");
    });
    // Joined before `called` is read, so the worker's write is finished. The answer it caused is
    // then drained on this thread.
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(drainGLThreadQueue(), 1);
    EXPECT_EQ(nativeCalls().buyFailed, 1);
}

TEST_F(JniBridge, TextsCrossInStandardUtf8) {
    struct Case {
        const char* what;
        std::string utf8;
        int javaLength;    // UTF-16 units on the Java side
        std::string back;  // what comes back
    };
    // JNI's own string calls use modified UTF-8, which encodes NUL and characters outside the BMP
    // differently; these cases pin the standard form. The four-byte character takes two UTF-16
    // units, so with "a" and "b" the length is 4. Each malformed byte becomes one U+FFFD (EF BF
    // BD): "a" plus two truncated bytes gives 3 units. The split literals keep "b" from being read
    // as another hex digit, and the explicit length 3 carries the text past its NUL.
    const Case cases[] = {
        {"ASCII", "Aldric", 6, "Aldric"},
        {"CJK", "购买成功", 4, "购买成功"},
        {"outside the BMP", "a\xF0\x9F\x8E\xB2" "b", 4, "a\xF0\x9F\x8E\xB2" "b"},
        {"embedded NUL", std::string("a\0b", 3), 3, std::string("a\0b", 3)},
        {"stray continuation byte", "a\x80" "b", 3, "a\xEF\xBF\xBD" "b"},
        {"truncated sequence", "a\xE8\xB4", 3, "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"encoded surrogate", "\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jstring text = engine::jni::newStringUTF8(env, c.utf8);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(env->GetStringLength(text), c.javaLength);
        EXPECT_EQ(engine::jni::toUTF8(env, text), c.back);
        env->DeleteLocalRef(text);
    }
    EXPECT_EQ(engine::jni::toUTF8(env, nullptr), "");
}

}  // namespace
