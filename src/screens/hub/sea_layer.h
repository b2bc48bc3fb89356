#pragma once

// SeaLayer: the sea map of the hub, with the sea levels 14 to 16 and the way back to land. No
// buildings, no birds, no dragging.

#include "src/screens/hub/hub_map_layer.h"

class SeaLayer : public HubMapLayer {
public:
    bool init() override;
    void initLayer() override;
    void createMapFlag(int index) override;
    void addTouchRect() override;
    void handleTouchSpritePool(engine::Point point);
    void handleEnterVostrelund();

    void ccTouchEnded(engine::Touch* touch) override;
};
