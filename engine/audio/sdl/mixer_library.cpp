/*
 * Loads SDL2_mixer with dlopen and fills one process-wide table of function pointers from it. The
 * first MixerLibrary::get() runs load(), which looks each function up by name through find();
 * later calls return the stored result. The table is handed out only when complete, so a caller
 * checks one pointer for null and may then call through any field.
 */
#include "engine/audio/sdl/mixer_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

// Function is deduced from the table field, so name and field must be paired correctly by hand:
// the cast accepts any mismatch.
template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

MixerLibrary* load() {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    static MixerLibrary mixer;
    const bool found = find(library, "Mix_Init", mixer.init) && find(library, "Mix_Quit", mixer.quit) &&
                       find(library, "Mix_OpenAudio", mixer.openAudio) &&
                       find(library, "Mix_CloseAudio", mixer.closeAudio) &&
                       find(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                       find(library, "Mix_LoadMUS", mixer.loadMusic) && find(library, "Mix_FreeMusic", mixer.freeMusic) &&
                       find(library, "Mix_PlayMusic", mixer.playMusic) && find(library, "Mix_HaltMusic", mixer.haltMusic) &&
                       find(library, "Mix_PauseMusic", mixer.pauseMusic) &&
                       find(library, "Mix_ResumeMusic", mixer.resumeMusic) &&
                       find(library, "Mix_VolumeMusic", mixer.volumeMusic) &&
                       find(library, "Mix_PlayingMusic", mixer.playingMusic) &&
                       find(library, "Mix_PausedMusic", mixer.pausedMusic) && find(library, "Mix_LoadWAV", mixer.loadWav) &&
                       find(library, "Mix_FreeChunk", mixer.freeChunk) &&
                       find(library, "Mix_PlayChannel", mixer.playChannel) &&
                       find(library, "Mix_HaltChannel", mixer.haltChannel) && find(library, "Mix_Volume", mixer.volume);
    if (!found) {
        dlclose(library);
        return nullptr;
    }
    return &mixer;  // the library stays loaded: its functions are called until the process ends
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    // A null result is kept too, so a failed load is not tried again.
    static MixerLibrary* const mixer = load();
    return mixer;
}

}  // namespace engine
