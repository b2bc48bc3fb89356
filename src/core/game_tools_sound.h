#pragma once

// GameTools: sound. The functions do not look at isSound: a switched-off sound is silent because
// its volume is 0.

#include <string>

namespace GameTools {

// "sound/sys_sound_effect/" + name, once.
void playSysSoundEffect(const std::string& fileName);
// "sound/background/" + name, looping.
void playBgSound(const std::string& fileName);
// Stops the background music and releases its data.
void stopBgSound();
// Stores the switch in isSound; music volume 0.5 and effects 1.0 when on, both 0 when off.
void turnOnOffSound(bool on);

}  // namespace GameTools
