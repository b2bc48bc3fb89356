#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace host {

// How the embedded Java VM is started.
struct JavaVMSettings {
    std::string classPath;                // the jar (or folders) holding our Java classes
    std::string libraryPath;              // where System.loadLibrary looks for libdunevar.so
    // The class-data archive dumped from classPath's classes; empty for none. The VM runs without
    // it when it is missing or does not fit.
    std::string classArchive;
    std::vector<std::string> properties;  // "name=value", passed as -Dname=value
    bool checkJni = false;                // -Xcheck:jni: the VM checks every JNI call (tests)
};

// Starts the process's one Java VM (a process can never create a second one, even after the
// first ended, so it lives until exit). Returns the VM, or null with a log line when it cannot be
// made; a second call returns the first VM and ignores its settings.
JavaVM* startJavaVM(const JavaVMSettings& settings);

// The VM startJavaVM made, or null.
JavaVM* embeddedJavaVM();

}  // namespace host
