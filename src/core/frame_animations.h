#pragma once

// Utility: frame animations listed in animation files, property lists beside the sprite sheets
// whose frames they use. The sheet must be in the sprite-frame cache first: frames it lacks are
// left out, and frames added later are not picked up by animations built earlier.

#include <string>

namespace engine {
class Animation;
}

namespace Utility {

// Registers every animation of the file in the engine's animation cache under its key: each key
// maps to an array whose element 0 is the delay between frames (seconds) and whose other elements
// are frame names. Registering again replaces animations of the same name.
void createAniWithFile(const std::string& animationFile);
// A new autoreleased animation of all the frame names listed under the name, with that delay,
// added to no cache; null when the file has no such name.
engine::Animation* createAniWithFile(const std::string& animationFile, const std::string& name, float delay);

}  // namespace Utility
