#pragma once

// A Java VM without Java, for tests that want to see what the bridge sends: every class and
// static method is found, and each static void call is recorded as "method" or, when its first
// argument is a text, "method: text". It replaces the engine's VM while it lives and puts the
// previous one back. One at a time, on the test's thread.

#include <jni.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/jni/jni_helper.h"

namespace rqtest {

class FakeJavaVM {
public:
    FakeJavaVM() : previous_(engine::jni::getJavaVM()) {
        invoke_.GetEnv = &getEnv;
        native_.FindClass = &findClass;
        native_.GetStaticMethodID = &getStaticMethodID;
        native_.NewString = &newString;
        native_.DeleteLocalRef = &deleteLocalRef;
        native_.CallStaticVoidMethodA = &callStaticVoidMethodA;
        native_.ExceptionCheck = &exceptionCheck;
        native_.ExceptionDescribe = &nothing;
        native_.ExceptionClear = &nothing;
        vm_.functions = &invoke_;
        env_.functions = &native_;
        current() = this;
        engine::jni::setJavaVM(&vm_);
    }
    ~FakeJavaVM() {
        engine::jni::setJavaVM(previous_);
        current() = nullptr;
    }
    FakeJavaVM(const FakeJavaVM&) = delete;
    FakeJavaVM& operator=(const FakeJavaVM&) = delete;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Method {
        std::string name;
        std::string signature;
    };
    using JavaText = std::basic_string<jchar>;

    static FakeJavaVM*& current() {
        static FakeJavaVM* vm = nullptr;
        return vm;
    }
    static jint JNICALL getEnv(JavaVM*, void** env, jint) {
        *env = &current()->env_;
        return JNI_OK;
    }
    static jclass JNICALL findClass(JNIEnv*, const char*) { return reinterpret_cast<jclass>(&current()->classToken_); }
    static jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass, const char* name, const char* signature) {
        std::deque<Method>& methods = current()->methods_;  // a deque keeps the ids' addresses
        methods.push_back({name, signature});
        return reinterpret_cast<jmethodID>(&methods.back());
    }
    static jstring JNICALL newString(JNIEnv*, const jchar* chars, jsize length) {
        std::deque<JavaText>& texts = current()->texts_;
        texts.emplace_back(chars, chars + length);
        return reinterpret_cast<jstring>(&texts.back());
    }
    static void JNICALL deleteLocalRef(JNIEnv*, jobject) {}
    static void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID id, const jvalue* args) {
        const Method& method = *reinterpret_cast<const Method*>(id);
        std::string line = method.name;
        if (method.signature.rfind("(Ljava/lang/String;", 0) == 0 && args[0].l) {
            line += ": " + utf8(*reinterpret_cast<const JavaText*>(args[0].l));
        }
        current()->calls_.push_back(line);
    }
    static jboolean JNICALL exceptionCheck(JNIEnv*) { return JNI_FALSE; }
    static void JNICALL nothing(JNIEnv*) {}

    // Characters of the basic plane only: enough for the texts tests send.
    static std::string utf8(const JavaText& text) {
        std::string out;
        for (const jchar c : text) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    }

    JavaVM* previous_;
    JNIInvokeInterface_ invoke_{};
    JNINativeInterface_ native_{};
    JavaVM vm_{};
    JNIEnv env_{};
    int classToken_ = 0;
    std::deque<Method> methods_;
    std::deque<JavaText> texts_;
    std::vector<std::string> calls_;
};

}  // namespace rqtest
