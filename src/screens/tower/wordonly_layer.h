#pragma once

// WordonlyLayer: story text on a black background. Two or four lines of "customWord.plist" for
// three seconds, then a scene change of its own: follow-up 1 to the land main map, 0 to a
// demonstration battle between the heroes of "beginhero1.plist" and "beginhero2.plist". Any other
// follow-up shows nothing and stays.

#include <string>

#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

// The follow-up of the next story screen, and the text handed to it (not shown).
extern int nextTo;
extern std::string showWord;

class WordonlyLayer : public engine::Layer {
public:
    static constexpr float kShowSeconds = 3.0f;

    // Sets nextTo and showWord; the caller fades to the scene (autoreleased).
    static engine::Scene* scene(int next, const std::string& text);

    void run(float dt);

    int getTickCount() const { return tickCount; }
    float getElapsedTime() const { return elapsedTime; }

    bool init() override;

    WordonlyLayer() = default;
    ~WordonlyLayer() override = default;

private:
    int tickCount = 0;
    float elapsedTime = 0;
};
