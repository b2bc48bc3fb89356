#include "engine/audio/sdl/quiet_sound_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

// ALSA's snd_lib_error_handler_t.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() {
    alsa_ = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa_) {
        return;
    }
    setErrorHandler_ = reinterpret_cast<int (*)(ErrorHandler)>(dlsym(alsa_, "snd_lib_error_set_handler"));
    if (setErrorHandler_) {
        setErrorHandler_(ignoreAlsaError);
    }
}

QuietSoundLibrary::~QuietSoundLibrary() {
    if (setErrorHandler_) {
        setErrorHandler_(nullptr);  // null puts ALSA's default handler back
    }
    if (alsa_) {
        dlclose(alsa_);  // SDL holds its own reference while its audio is open
    }
}

}  // namespace engine
