#pragma once

// TeachTmpLayer: the scene of the scripted arena tutorial. A mock arena with the hero's head,
// two tutorial overlays that explain the arena, then the tutorial fight through the loading hub
// (code 8). After that fight the result screen opens the scene again with the finished flag
// set: a second background, a closing overlay, then the land main map with tutorial record 5.
// The layer claims every touch that reaches it (priority -50); only the overlays react.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

// The tutorial fight is over; read and cleared when the scene is built.
extern bool isFinishFight;

class TeachTmpLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -50;
    // The background picture, and under it the area of its banners and stands.
    static constexpr int kBackgroundTag = 3;
    static constexpr int kRanksAreaTag = 1;

    // A scene with a new layer (without it when the layer cannot be initialised).
    static engine::Scene* scene();
    static void setFinishFight(bool finished) { isFinishFight = finished; }

    TeachTmpLayer() = default;
    ~TeachTmpLayer() override;
    bool init() override;

    void runArenaTeachScript();
    void showFightInfo();
    void enterArenaTeachFight();
    void enterMainMap();
    void setEndCallBack(engine::Ref* target, std::function<void()> selector);
    void handleBack();
    void setLevelUp();
    void runScriptAfterLevelUp();
    // Always true: the layer claims every touch.
    bool handleTouchSpritePool(engine::Point point);

    int getTeachRecord() const { return teachRecord; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

private:
    // Adds the overlay of the script over this layer at z, ending with onEnd.
    engine::Node* addOverlay(const std::string& script, int z, void (TeachTmpLayer::*onEnd)());
    engine::Point platformOffset(engine::Point android) const;

    TouchRectList touchRects;
    std::string unusedText;
    engine::Node* ownerNode = nullptr;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endSelector;
    int teachRecord = 0;
};
