#pragma once

// VostrelundLayer: the land map of the hub, with the markers and name flags of the eight town
// buildings and of the map levels, dragging, birds, and the old and new forge.

#include "src/screens/hub/hub_map_layer.h"

namespace engine {
class Sprite;
}

class VostrelundLayer : public HubMapLayer {
public:
    static constexpr int kFlagCount = 26;

    bool init() override;
    void initLayer() override;
    void createMapFlag(int index) override;
    void addTouchRect() override;
    void setMainMapAniEffect() override;
    // Hit-tests the tap and, with act, runs its entry; true only for the temple.
    bool handleTouchSpritePool(engine::Point point, bool act);

    void ccTouchMoved(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    engine::Sprite* getOldCastBg() const { return oldCastBg; }
    engine::Node* getCastSprite() const { return castSprite; }
    bool isNewCast = false;  // the hub sets it while it plays the forge's unlock

private:
    void buildFlag(int index);
    void birdOver(engine::Node* bird);

    engine::Sprite* oldCastBg = nullptr;
    engine::Node* castSprite = nullptr;
};
