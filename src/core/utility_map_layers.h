#pragma once

// Utility: display layers built from board map files (".map"), and lookups in the map-layer cache
// that remembers each map's layers by name. The map reader and the cache belong to the scripted
// presentation and are reached through PresentationLinks.

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class RQMap;

namespace Utility {

// The z of the background colour layer under a map's nodes.
inline constexpr int kMapBackgroundZ = -1;

// Reads the map, builds its display layer (with a window-sized layer of the map's background
// colour when asked), records it in the map-layer cache and returns the layer (autoreleased);
// null when the map cannot be read. A second call builds a new layer; the cache keeps the first.
engine::Layer* layerWithFile(const std::string& mapFile, bool withBackground);
// Records the map in the cache under the name unless the name is cached already.
void addMapInfoToCache(RQMap* map, const std::string& mapFile, engine::Layer* displayLayer);
// The cached map's layer of that name, or null.
engine::Node* getMapLayerWithName(const std::string& mapFile, const std::string& layerName);
// The child with the tag of that map layer, or null.
engine::Node* getMapLayerSpriteWithTag(const std::string& mapFile, const std::string& layerName, int tag);
// The texture rectangle of that child (a sprite), its origin moved by the layer's position in
// pixels; the zero rectangle when there is no such sprite.
engine::Rect getSpriteRectInScreen(const std::string& mapFile, const std::string& layerName, int tag);

// Changes a sprite's anchor point without moving it on screen.
void setExistSpriteAnchorPoint(engine::Sprite* sprite, engine::Point anchor);

}  // namespace Utility
