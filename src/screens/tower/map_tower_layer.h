#pragma once

// The trial tower's map screen, as far as the battle needs it so far: the tower's auto-fight
// switch, the stored replay of the fast fight, and a scene for each frame mode. The map itself
// (floors, entries, the fast fight) is not built yet: scene() gives an empty tower layer.

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

namespace engine {
class Scene;
}
class RQEnemy;

class MapTowerLayer : public engine::Layer {
public:
    // Frame modes: 0 enter, 1 floor, 2 fail, 3 succeed, 4 fast-fight info. Autoreleased.
    static engine::Scene* scene(int frameMode);
    int getFrameMode() const { return frameMode_; }

    static bool getIsAutoFight() { return s_autoFight; }
    static void setIsAutoFight(bool on) { s_autoFight = on; }

    // Retains the enemy (releasing the one stored before) and copies the video text.
    static void saveReplayData(RQEnemy* enemy, const std::string& video);
    static void saveRepalyFightResult(bool won) { s_fightResult = won; }
    static RQEnemy* getReplayEnemy();
    static std::string getReplayVideo() { return s_replayVideo; }
    static bool getFightResult() { return s_fightResult; }

private:
    static bool s_autoFight;
    static bool s_fightResult;
    static std::string s_replayVideo;
    int frameMode_ = 0;
};
