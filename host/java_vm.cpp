#include "host/java_vm.h"

#include "engine/base/log.h"

// A sanitized host or test program: HotSpot takes SIGSEGV for its implicit null checks and stack
// banging, so AddressSanitizer must not claim that signal. What the VM still holds at exit (it
// lives until then; its jar readers keep zlib streams, reached through JIT frames the sanitizer
// cannot name) is not a leak of ours, nor is the D-Bus buffer libdbus keeps once SDL's video has
// asked the desktop session about the screen saver. Defined here so that every program that
// links the host gets them.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:libdbus-1.so\n";
}
#endif

namespace host {

namespace {
JavaVM* g_vm = nullptr;
bool g_tried = false;
}  // namespace

JavaVM* startJavaVM(const JavaVMSettings& settings) {
    if (g_tried) {
        return g_vm;
    }
    g_tried = true;

    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + settings.classPath);
    if (!settings.libraryPath.empty()) {
        texts.push_back("-Djava.library.path=" + settings.libraryPath);
    }
    for (const std::string& property : settings.properties) {
        texts.push_back("-D" + property);
    }
    if (settings.checkJni) {
        texts.push_back("-Xcheck:jni");
    }
    // Ctrl-C and SIGTERM belong to the host's loop, not to the VM's shutdown. Without those signals
    // the VM would start its attach listener's thread at once, for tools nobody points at the game.
    texts.push_back("-Xrs");
    texts.push_back("-XX:+DisableAttachMechanism");
    // The Java side only relays a few calls, so the VM is sized for that rather than for a server:
    // one collector thread and a small heap, bytecode interpreted (no compiler threads or compiled
    // code), and never the JDK's whole shared archive, whose pages of classes we never load would
    // count as ours. Our own archive holds just the classes the game loads, parsed and checked at
    // build time: without one they are read from the JDK one by one, some 40 ms more at start. It
    // is mapped where it was dumped when that place is free, rather than moved elsewhere and its
    // pointers patched, which writes to every page of it.
    if (!settings.classArchive.empty()) {
        texts.push_back("-XX:SharedArchiveFile=" + settings.classArchive);
        texts.push_back("-Xshare:auto");
        texts.push_back("-XX:+UnlockDiagnosticVMOptions");
        texts.push_back("-XX:ArchiveRelocationMode=0");
    } else {
        texts.push_back("-Xshare:off");
    }
    for (const char* sizing : {"-XX:+UseSerialGC", "-Xms2m", "-Xmx32m", "-Xint", "-XX:-UsePerfData"}) {
        texts.push_back(sizing);
    }

    std::vector<JavaVMOption> options(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        options[i].optionString = texts[i].data();
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JNIEnv* env = nullptr;
    jint status = JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        engine::log("host: the Java VM could not be started (error %d); Java calls will fail", int(status));
        g_vm = nullptr;
    }
    return g_vm;
}

JavaVM* embeddedJavaVM() { return g_vm; }

}  // namespace host
