#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine::jni {

// The Java VM the library was loaded by (JNI_OnLoad hands it over) or that the desktop host
// embeds. Null until set; setting null forgets it, after which every Java call fails.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment; a thread the VM does not know yet is attached (and detached
// again when it ends). Null when there is no VM or the attach fails.
JNIEnv* getEnv();

// A static method ready to call. `classID` is a local reference the caller deletes
// (env->DeleteLocalRef) once the call is made.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// className uses slashes ("com/zandrikos/dunevar/vostrelundAdr"). False, with a log line and no
// pending Java exception left behind, when there is no VM, no such class or no such method.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

// A new local reference to a Java string holding the UTF-8 text. Unlike NewStringUTF this takes
// standard UTF-8 (characters outside the BMP too); malformed bytes become U+FFFD. Null when the VM
// is out of memory.
jstring newStringUTF8(JNIEnv* env, std::string_view utf8);
// The Java string as standard UTF-8; "" for null.
std::string toUTF8(JNIEnv* env, jstring text);

// When a Java exception is pending: logs it as the failure of `what`, clears it, returns true.
bool clearException(JNIEnv* env, const char* what);

// The arguments of one call in their Java form. Texts become Java strings, deleted with the list.
class JavaArguments {
public:
    explicit JavaArguments(JNIEnv* env) : env_(env) {}
    ~JavaArguments();
    JavaArguments(const JavaArguments&) = delete;
    JavaArguments& operator=(const JavaArguments&) = delete;

    void add(bool value);
    void add(std::int64_t value);  // a Java long
    void add(double value);
    void add(std::string_view text);
    // Integers narrower than 64 bits are Java ints.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) < 8)
    void add(T value) {
        addInt(jint(value));
    }
    void add(const char* text) { add(std::string_view(text ? text : "")); }
    void add(const std::string& text) { add(std::string_view(text)); }

    // False when a text could not be made a Java string.
    bool complete() const { return complete_; }
    const jvalue* values() const { return values_.data(); }

private:
    void addInt(jint value);

    JNIEnv* env_;
    std::vector<jvalue> values_;
    std::vector<jobject> locals_;
    bool complete_ = true;
};

// Calls the looked-up static void method; false (and the exception cleared) when it throws or
// the arguments are incomplete.
bool callStaticVoid(const StaticMethodInfo& info, const char* methodName, const JavaArguments& arguments);

// Looks up and calls a static void method with the given arguments (texts, integers, bools);
// the signature must match them. False, with a log line, when the lookup fails, an argument
// cannot be converted or the method throws. Every local reference is deleted before it returns.
template <class... Args>
bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature,
                          const Args&... args) {
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, className, methodName, signature)) {
        return false;
    }
    bool called;
    {
        JavaArguments arguments(info.env);
        (arguments.add(args), ...);
        called = callStaticVoid(info, methodName, arguments);
    }
    info.env->DeleteLocalRef(info.classID);
    return called;
}

}  // namespace engine::jni
