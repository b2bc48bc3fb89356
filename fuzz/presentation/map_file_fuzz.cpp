// ".map" files come from the content pack: any bytes must read into a map (or none) and build a
// display layer without a crash, whatever the grid, way points, layers or entries hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/layer.h"
#include "src/presentation/rq_map.h"
#include "src/presentation/rq_sprite.h"

namespace {

// Sprite files the seeds name, made in memory: empty sprites and sprites of pieces whose image is
// missing, so that placement and the effects that need no animation run.
void addSpriteFiles() {
    static bool added = false;
    if (added) return;
    added = true;
    const char* file = R"(<plist><dict>
        <key>clipData</key><dict><key>clip0</key><string>{0,0,4,4}</string></dict>
        <key>mapSpriteData</key><dict>
          <key>clip0</key><dict/>
          <key>return</key><dict/>
          <key>two</key><dict><key>clip0</key><dict><key>pos</key><string>{1,1}</string></dict>
                             <key>clip1</key><dict><key>scale</key><string>2</string></dict></dict>
        </dict></dict></plist>)";
    engine::AutoreleasePool::push();
    engine::Dictionary* dictionary = engine::plist::dictionaryWithData(file, "fuzz sprite");
    for (const char* name : {"deco", "icon", "map_smoke", "sea-star", "donghua-light", "fish-1", "mu"}) {
        auto* sprite = new RQSprite(dictionary);
        RQSpriteCache::sharedRQSpriteCache()->addRQSprite(sprite, name);
        sprite->release();
    }
    engine::AutoreleasePool::pop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    addSpriteFiles();
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool::push();
    if (engine::Dictionary* dictionary = engine::plist::dictionaryWithData(xml, "fuzz map")) {
        RQMap map;
        map.initRQMap(dictionary);
        engine::Layer* layer = map.createLayer();
        layer->retain();
        (void)map.getMapLayerName();
        (void)map.getMapLayerTag();
        layer->release();
    }
    engine::AutoreleasePool::pop();
    return 0;
}
