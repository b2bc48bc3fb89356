#pragma once

namespace engine::jni {

// The engine's own class on the Java side (the activity), as JNI names it.
inline constexpr const char* kEngineJavaClass = "com/zandrikos/dunevar/Main";

// Asks the Java side to end the process, as a quit button does after ending the director.
// False (with a log line) when Java cannot be reached.
bool terminateProcess();

}  // namespace engine::jni
