#pragma once

// What the land and sea map layers share: the scrollable map picture (child tag 0) from a UI
// script, its name flags, map-relative touch rectangles, and taps handed to the hub.

#include "src/screens/hub/hub_touch_layer.h"

class MainMapLayer;

namespace engine {
class Sprite;
}

class HubMapLayer : public HubTouchLayer {
public:
    void setMainMapLayer(MainMapLayer* hub) { mainMapLayer = hub; }
    virtual void initLayer() = 0;
    // One flag by index, or all with -1.
    virtual void createMapFlag(int index) = 0;
    virtual void addTouchRect() = 0;
    virtual void setMainMapAniEffect() {}

    engine::Node* getMapSprite() const { return mapSprite; }
    const TouchRectList& getTouchRects() const { return touchRects; }
    // The number of open map levels: 1..17, all 17 with isOpenAllLevel.
    static int openLevelCount();

    bool ccTouchBegan(engine::Touch* touch) override;

protected:
    // Builds one level flag on the picture (slices and number cell as given; cell < 0: no number).
    void buildLevelFlag(int index, int tag, const std::string& wordKey, engine::Point position, int slices,
                        int markerTag, bool open, const std::string& openBanner, int numberCell, bool hideMarker);
    // w: the banner's width in pixels, left + right + slices x middle.
    void placeFlag(engine::Sprite* banner, float w, const std::string& wordKey, engine::Color3B colour, engine::Point position,
                   int tag, engine::Sprite* number);
    // The tag of the first rectangle holding the point (map-relative ones follow the picture); -1.
    int hitTest(engine::Point point, engine::Node** node) const;
    // Makes the rectangles of tags 8..31 relative to the picture.
    void makeMapRelative();
    // The hub's four building-open flags.
    void setBuildingFlags(bool removeClosedRects);
    // Whether taps reach the layer now: no unlock playing, no tutorial, no popup.
    bool takesTaps() const;

    MainMapLayer* mainMapLayer = nullptr;
    engine::Node* mapSprite = nullptr;
    TouchRectList touchRects;
};
