/*
 * Reads a map's property list into sizes, walk-way points and layers of sprite entries, and builds
 * a tree of scene layers from them on request. The constructor does all the reading through
 * initRQMap, which ends by putting the sprite files the entries name into the shared sprite cache.
 * createLayer depends on that cache and builds a new tree on each call. Positions in the file
 * count y downwards from the top, so createLayer flips them with the map height.
 */
#include "src/presentation/rq_map.h"

#include <algorithm>
#include <climits>

#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/presentation/file_names.h"
#include "src/presentation/rq_sprite.h"

using presentation::truncatedInt;

namespace {

// A map size in pixels; sizes beyond the int range are clamped rather than wrapped.
int product(int a, int b) {
    // Widened before multiplying, as an int product could overflow: 100000 by 100000 is
    // 10000000000 here and is then clamped to 2147483647.
    const long long value = static_cast<long long>(a) * static_cast<long long>(b);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Keeps the low eight bits, so values wrap instead of clamping: 256 becomes 0 and -1 becomes 255.
std::uint8_t lowByte(float value) { return static_cast<std::uint8_t>(static_cast<unsigned>(truncatedInt(value)) & 0xFFu); }

}  // namespace

RQMap::RQMap(const std::string& path) {
    initRQMap(engine::plist::dictionaryWithContentsOfFile(engine::FileUtils::getInstance().fullPathFromRelativePath(path)));
}

RQMap::~RQMap() {
    if (walkWay_) walkWay_->release();
}

void RQMap::initRQMap(const engine::Dictionary* file) {
    const engine::Dictionary* info = file ? file->dictionaryForKey("mapInfo") : nullptr;
    mapName_ = GameTools::valueForKey("mapName", info);
    // The rectangle's origin holds the cell size and its size holds the cell counts: 32, 32, 20,
    // 15 means 20 columns and 15 rows of 32-pixel cells, a map of 640 by 480.
    const engine::Rect grid = GameTools::ccRectForKey("gridInfo", info);
    cellWidth_ = truncatedInt(grid.origin.x);
    cellHeight_ = truncatedInt(grid.origin.y);
    columns_ = truncatedInt(grid.size.width);
    rows_ = truncatedInt(grid.size.height);
    mapWidth_ = product(cellWidth_, columns_);
    mapHeight_ = product(cellHeight_, rows_);
    // Reset here because readWalkWay only adds to the counts.
    bossCount_ = 0;
    boxCount_ = 0;
    // The four colour bytes travel as a rectangle, in the order x, y, width, height.
    const engine::Rect colour = GameTools::ccRectForKey("backgroundColor", info);
    backgroundColor_ = {lowByte(colour.origin.x), lowByte(colour.origin.y), lowByte(colour.size.width), lowByte(colour.size.height)};

    readWalkWay(file ? file->dictionaryForKey("walkWay") : nullptr);
    layers_.clear();
    spriteFileNames_.clear();
    int index = 0;
    const engine::Dictionary* mapLayers = file ? file->dictionaryForKey("mapLayers") : nullptr;
    // The order of layerNameArray, not of the mapLayers dictionary, sets each index. A name
    // without entries still becomes an empty layer and uses up its index.
    for (const std::string& name : GameTools::splitArgString(GameTools::valueForKey("layerNameArray", info), ",")) {
        MapLayer layer{index++, name, {}};
        if (const engine::Dictionary* entries = mapLayers ? mapLayers->dictionaryForKey(name) : nullptr) {
            for (const auto& [key, value] : *entries) {
                (void)key;
                const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get());
                if (!entry) continue;
                MapLayerSprite sprite{GameTools::valueForKey("spriteName", entry), GameTools::valueForKey("mapSpriteName", entry),
                                      GameTools::ccPointForKey("pos", entry), GameTools::intForKey("z", entry),
                                      GameTools::intForKey("tag", entry)};
                addName(sprite.spriteFileName, spriteFileNames_);
                layer.entries.push_back(std::move(sprite));
            }
        }
        layers_.push_back(std::move(layer));
    }
    loadSpriteFiles();
}

void RQMap::readWalkWay(const engine::Dictionary* walkWay) {
    if (walkWay_) walkWay_->release();
    walkWay_ = nullptr;
    startPos_ = lastBossPos_ = lastBossPrePos_ = engine::Point();
    // Two entries or fewer count as no walk way: the array stays null, the positions stay (0, 0)
    // and no boss or box is counted.
    if (!walkWay || walkWay->count() <= 2) return;

    walkWay_ = engine::Array::create();
    walkWay_->retain();
    std::vector<engine::Point> startCandidates;
    for (const auto& [key, value] : *walkWay) {
        (void)key;
        const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get());
        MapWalkWayObject* point = MapWalkWayObject::create();
        point->curPoint = GameTools::ccPointForKey("curPoint", entry);
        point->eventId = GameTools::intForKey("eventId", entry);
        point->z = GameTools::intForKey("z", entry);
        point->tag = GameTools::intForKey("tag", entry);
        if (const engine::Array* next = entry ? entry->objectAs<engine::Array>("nextPoint") : nullptr) {
            for (const auto& text : *next) {
                if (const auto* pointText = dynamic_cast<const engine::String*>(text.get())) {
                    point->nextPoints.push_back(GameTools::pointFromString(pointText->getString()));
                }
            }
        }
        switch (point->eventId) {
            case 1: startCandidates.push_back(point->curPoint); break;
            // Event 11 also counts as a boss, so one point with event 11 and one with event 2 make
            // two. If several points carry 11, the last one read sets the position.
            case 11: lastBossPos_ = point->curPoint; [[fallthrough]];
            case 2: ++bossCount_; break;
            case 8:
            case 15: ++boxCount_; break;
            default: break;
        }
        walkWay_->addObject(point);
    }

    // Runs without a last boss too, and then looks for (0, 0).
    for (const auto& entry : *walkWay_) {
        const auto* point = static_cast<const MapWalkWayObject*>(entry.get());
        if (std::find(point->nextPoints.begin(), point->nextPoints.end(), lastBossPos_) != point->nextPoints.end()) {
            lastBossPrePos_ = point->curPoint;
            break;
        }
    }
    // Without a candidate the start stays (0, 0); the test also keeps the upper bound passed to
    // getIntRandom from becoming -1.
    if (!startCandidates.empty()) {
        startPos_ = startCandidates[static_cast<std::size_t>(GameTools::getIntRandom(0, static_cast<int>(startCandidates.size()) - 1))];
    }
}

// Every map load reads its sprite files again; the cache keeps the entry it already had.
void RQMap::loadSpriteFiles() {
    RQSpriteCache* cache = RQSpriteCache::sharedRQSpriteCache();
    for (const std::string& name : spriteFileNames_) {
        auto* file = new RQSprite(name + ".sprite");
        cache->addRQSprite(file, name);
        // Gives up the reference from new, leaving the cache to own the file. Where the cache kept
        // an older entry, this object is no longer needed.
        file->release();
    }
}

engine::Layer* RQMap::createLayer() {
    engine::Layer* root = engine::Layer::createUnsized();
    RQSpriteCache* cache = RQSpriteCache::sharedRQSpriteCache();
    for (const MapLayer& layer : layers_) {
        engine::Layer* subLayer = engine::Layer::createUnsized();
        for (const MapLayerSprite& entry : layer.entries) {
            RQSprite* file = cache->RQSpriteByName(entry.spriteFileName);
            engine::Sprite* sprite = file ? file->createSpriteWithName(entry.spriteName) : nullptr;
            // An entry whose file or sprite name is not found is left out; the rest of the layer
            // is still built.
            if (!sprite) continue;
            subLayer->addChild(sprite, entry.z, entry.tag);
            // getSpriteOffset takes no sprite name, so keep this call right behind
            // createSpriteWithName on the same file.
            const engine::Point offset = file->getSpriteOffset();
            // The offset also counts downwards, so it is subtracted in y: with map height 480,
            // entry y 100 and offset y 10 the sprite lands at 370.
            sprite->setPositionInPixels(
                engine::Point(entry.position.x + offset.x, static_cast<float>(mapHeight_) - entry.position.y - offset.y));
            setSpriteAction(sprite, entry.spriteFileName, entry.spriteName);
        }
        // The index serves as z order and tag, so later names are drawn above earlier ones and the
        // values of getMapLayerTag find these children.
        root->addChild(subLayer, layer.index, layer.index);
    }
    return root;
}

// Same order as getMapLayerTag, so equal positions in both lists mean the same layer.
std::vector<std::string> RQMap::getMapLayerName() const {
    std::vector<std::string> names;
    for (const MapLayer& layer : layers_) names.push_back(layer.name);
    return names;
}

std::vector<int> RQMap::getMapLayerTag() const {
    std::vector<int> tags;
    for (const MapLayer& layer : layers_) tags.push_back(layer.index);
    return tags;
}

// Keeps first-seen order and drops repeats, so loadSpriteFiles reads a file once per map however
// many entries use it.
void RQMap::addName(const std::string& name, std::vector<std::string>& list) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}
