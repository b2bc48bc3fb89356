#pragma once

namespace engine {

// While one lives, the ALSA library keeps its own error lines to itself. Without a sound card it
// prints a dozen of them to standard error as SDL probes and opens the device, before the audio
// backend's one line that says it plays silently. SDL loads ALSA at run time, so this does too;
// where there is no ALSA it does nothing.
class QuietSoundLibrary {
public:
    QuietSoundLibrary();
    ~QuietSoundLibrary();  // ALSA's own error printing again
    QuietSoundLibrary(const QuietSoundLibrary&) = delete;
    QuietSoundLibrary& operator=(const QuietSoundLibrary&) = delete;

private:
    void* alsa_ = nullptr;  // dlopen handle
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setErrorHandler_)(ErrorHandler) = nullptr;
};

}  // namespace engine
