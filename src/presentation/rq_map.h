#pragma once

// RQMap: one ".map" file: a grid of cells, the way points a token walks from square to square,
// and layers of decoration sprites taken from ".sprite" files. It derives the facts the dice
// board needs from the way points and builds the map's display layer, giving known decoration
// sprites their built-in looping effects. Screens also use the format as a plain layout of
// tagged sprites and ignore the way points.
//
// The file, a property list (every leaf a text; points "{x,y}", four numbers "{a,b,c,d}"):
//   "mapInfo"   { "mapName", "gridInfo" {cell w, cell h, columns, rows}, "backgroundColor"
//                 {r,g,b,a}, "layerNameArray" "name,name,..." bottom layer first }
//   "walkWay"   { any key: { "curPoint" {column,row}, "eventId", "z", "tag", "nextPoint" [points] } }
//   "mapLayers" { layer name: { any key: { "spriteName" (file without ".sprite"), "mapSpriteName",
//                 "pos" {x,y} pixels from the top left, y downward, "tag", "z" } } }
// Way points and entries are taken in ascending byte order of their keys ("p1" < "p10" < "p2").
// Event ids: 1 a start candidate, 2 and 11 bosses (11 the last boss), 8 and 15 boxes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

// One way point. The board changes eventId as events are used up.
class MapWalkWayObject : public engine::Ref {
public:
    static MapWalkWayObject* create() { return static_cast<MapWalkWayObject*>((new MapWalkWayObject())->autorelease()); }

    engine::Point curPoint;                 // column, row
    std::vector<engine::Point> nextPoints;  // the squares a token may move on to, in file order
    int eventId = 0;
    int z = 0;
    int tag = 0;

private:
    MapWalkWayObject() = default;
};

struct MapLayerSprite {
    std::string spriteFileName;  // without ".sprite"
    std::string spriteName;
    engine::Point position;      // pixels from the map's top left, y downward
    int z = 0;
    int tag = 0;
};

struct MapLayer {
    int index = 0;
    std::string name;
    std::vector<MapLayerSprite> entries;  // in entry-key order
};

class RQMap {
public:
    RQMap() = default;
    // Reads the file (relative to the assets) and loads every sprite file it names into the sprite
    // cache. An unreadable file gives an empty map.
    explicit RQMap(const std::string& path);
    virtual ~RQMap();
    RQMap(const RQMap&) = delete;
    RQMap& operator=(const RQMap&) = delete;

    void initRQMap(const engine::Dictionary* file);

    // The display layer (autoreleased): one sub-layer per map layer, z and tag its index, each
    // sprite at (x + offset x, map height - y - offset y) pixels with its z and tag.
    engine::Layer* createLayer();
    // Gives the sprite the built-in effect of its (sprite file, sprite name) pair, if it has one.
    void setSpriteAction(engine::Sprite* sprite, const std::string& spriteFileName, const std::string& spriteName);

    const std::string& getMapName() const { return mapName_; }
    int getGridWidth() const { return cellWidth_; }
    int getGridHeight() const { return cellHeight_; }
    int getGridWCount() const { return columns_; }
    int getGridHCount() const { return rows_; }
    int getMapWidth() const { return mapWidth_; }    // pixels
    int getMapHeight() const { return mapHeight_; }  // pixels
    engine::Point getStartPos() const { return startPos_; }
    engine::Point getLastBossPos() const { return lastBossPos_; }
    engine::Point getLastBossPrePos() const { return lastBossPrePos_; }
    engine::Color4B getMapBackGroundColor() const { return backgroundColor_; }
    // The way points (MapWalkWayObject), or null when the file has fewer than three. The map holds
    // one reference; a user that keeps the list past the map retains it.
    engine::Array* getMapWalkWayData() const { return walkWay_; }
    int getBossCount() const { return bossCount_; }
    int getBoxCount() const { return boxCount_; }
    std::vector<std::string> getMapLayerName() const;
    std::vector<int> getMapLayerTag() const;
    const std::vector<MapLayer>& getMapLayers() const { return layers_; }
    // The distinct sprite files of all entries, in the order of first use.
    const std::vector<std::string>& getSpriteFileNames() const { return spriteFileNames_; }

    // Appends the name unless the list holds it already.
    static void addName(const std::string& name, std::vector<std::string>& list);

private:
    void readWalkWay(const engine::Dictionary* walkWay);
    void readLayers(const engine::Dictionary* mapLayers);
    void loadSpriteFiles();

    std::string mapName_;
    int cellWidth_ = 0, cellHeight_ = 0;
    int columns_ = 0, rows_ = 0;
    int mapWidth_ = 0, mapHeight_ = 0;
    engine::Color4B backgroundColor_{0, 0, 0, 0};
    std::vector<MapLayer> layers_;
    engine::Array* walkWay_ = nullptr;  // retained
    engine::Point startPos_;
    engine::Point lastBossPos_;
    engine::Point lastBossPrePos_;
    std::vector<std::string> spriteFileNames_;
    int bossCount_ = 0;
    int boxCount_ = 0;
};
