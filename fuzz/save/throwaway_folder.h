#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/resources/file_utils.h"
#include "src/save/save_file_io.h"

// The writable folder of a save fuzz target: made once, in memory when the machine has a memory
// file system, removed at exit. Every input writes files several times; on a disk each replacing
// rename costs a flush even without fsync, and the fsyncs themselves would bound the speed.
inline const std::string& throwawayWritableFolder(const char* name) {
    // A plain array, so the clean-up at exit never meets a destroyed string.
    static char folder[256];
    static const std::string path = [name] {
        struct stat info;
        const bool inMemory = ::stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && ::access("/dev/shm", W_OK) == 0;
        std::snprintf(folder, sizeof folder, "%s/rq_%s_fuzz_XXXXXX", inMemory ? "/dev/shm" : "/tmp", name);
        if (!mkdtemp(folder)) std::abort();
        engine::FileUtils::getInstance().setWritablePath(folder);
        save_io::setFlushingToDisk(false);
        std::atexit([] { std::filesystem::remove_all(folder); });
        return std::string(folder) + "/";
    }();
    return path;
}
