/*
 * Carries calls from native code into Java and converts strings between UTF-8 and the UTF-16 that
 * Java uses. A call runs through getStaticMethodInfo, which takes its environment from getEnv,
 * then a JavaArguments list, then callStaticVoid. setJavaVM has to come first, since the stored VM
 * is the only source of an environment. Failures come back as false, null or an empty string, and
 * pending Java exceptions are cleared on the way.
 */
#include "engine/jni/jni_helper.h"

#include <atomic>
#include <vector>

#include "engine/base/log.h"

namespace engine::jni {

namespace {

// Atomic because getEnv can read it on one thread while setJavaVM stores it on another.
std::atomic<JavaVM*> g_javaVM{nullptr};

// Detaches a thread this layer attached when the thread ends, as the VM requires.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character of standard UTF-8 at text[i], advancing i; malformed input (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value past U+10FFFF)
// gives U+FFFD and skips one byte.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    // Goes through unsigned char, since a signed char would turn bytes from 0x80 up negative and
    // upset the comparisons below.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // The sign test comes first, so the cast never sees -1; the length test keeps the loop below
    // inside the text.
    if (extra < 0 || lead > 0xF4 || i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    // Keeps the lead byte's payload bits: for E2 82 AC, extra is 2, the mask is 0x0F and the value
    // grows from 0x2 through 0x82 to 0x20AC.
    char32_t value = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so E2 82 41 gives two U+FFFD and the letter A is still read.
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Smallest value that needs each number of extra bytes; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return value;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_javaVM.store(vm); }

JavaVM* getJavaVM() { return g_javaVM.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = g_javaVM.load();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) {
        return env;
    }
    if (status != JNI_EDETACHED) {
        log("jni: the Java VM gave no environment (error %d)", int(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        log("jni: this thread cannot be attached to the Java VM");
        return nullptr;
    }
    // Set only after an attach made here; a thread that returned above with JNI_OK keeps a null vm
    // and is not detached.
    t_attachment.vm = vm;
    return env;
}

bool clearException(JNIEnv* env, const char* what) {
    if (!env || !env->ExceptionCheck()) {
        return false;
    }
    log("jni: %s raised a Java exception", what);
    env->ExceptionDescribe();  // prints the Java stack trace and clears the exception
    env->ExceptionClear();
    return true;
}

bool getStaticMethodInfo(StaticMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    // Reset first, so a failed lookup leaves null handles rather than those of an earlier one.
    info = {};
    JNIEnv* env = getEnv();
    if (!env) {
        log("jni: no Java VM, cannot call %s.%s", className, methodName);
        return false;
    }
    jclass classID = env->FindClass(className);
    if (!classID) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        clearException(env, "FindClass");
        log("jni: class %s not found", className);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearException(env, "GetStaticMethodID");
        log("jni: static method %s.%s%s not found", className, methodName, signature);
        // The caller deletes classID only after success, so the reference is dropped here.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jstring newStringUTF8(JNIEnv* env, std::string_view utf8) {
    std::vector<jchar> utf16;
    // An upper bound: a byte gives at most one unit, and a four-byte character gives two.
    utf16.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = decodeUtf8(utf8, i);
        // Above the BMP a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which splits
        // into D83D and DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            utf16.push_back(jchar(0xD800 + (c >> 10)));
            utf16.push_back(jchar(0xDC00 + (c & 0x3FF)));
        } else {
            utf16.push_back(jchar(c));
        }
    }
    jstring result = env->NewString(utf16.data(), jsize(utf16.size()));
    if (!result) {
        clearException(env, "NewString");
    }
    return result;
}

std::string toUTF8(JNIEnv* env, jstring text) {
    std::string out;
    if (!env || !text) {
        return out;
    }
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env, "GetStringChars");
        return out;
    }
    for (jsize i = 0; i < length; ++i) {
        char32_t c = chars[i];
        // The length test comes before the look at the next unit, so a high surrogate at the end
        // counts as lone.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate has no UTF-8 form
        }
        appendUtf8(out, c);
    }
    env->ReleaseStringChars(text, chars);
    return out;
}

JavaArguments::~JavaArguments() {
    for (jobject local : locals_) {
        env_->DeleteLocalRef(local);
    }
}

void JavaArguments::add(bool value) {
    // A jvalue is a union without a type tag: the member written must be the one the method's
    // signature makes the VM read.
    jvalue v;
    v.z = value ? JNI_TRUE : JNI_FALSE;
    values_.push_back(v);
}

void JavaArguments::add(std::int64_t value) {
    jvalue v;
    v.j = jlong(value);
    values_.push_back(v);
}

void JavaArguments::add(double value) {
    jvalue v;
    v.d = value;
    values_.push_back(v);
}

void JavaArguments::addInt(jint value) {
    jvalue v;
    v.i = value;
    values_.push_back(v);
}

void JavaArguments::add(std::string_view text) {
    jvalue v;
    v.l = newStringUTF8(env_, text);
    if (v.l) {
        locals_.push_back(v.l);
    } else {
        // The null still goes into the list to keep later arguments in position; this flag stops
        // callStaticVoid from using it.
        complete_ = false;
    }
    values_.push_back(v);
}

bool callStaticVoid(const StaticMethodInfo& info, const char* methodName, const JavaArguments& arguments) {
    if (!arguments.complete()) {
        clearException(info.env, methodName);
        log("jni: %s not called: a text could not be made a Java string", methodName);
        return false;
    }
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, arguments.values());
    // A void method returns no status, so a pending exception is the only sign that it failed.
    return !clearException(info.env, methodName);
}

}  // namespace engine::jni
