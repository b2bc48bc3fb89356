// ".sprite" files come from the content pack: any bytes must read into a sprite file whose every
// sprite (and a name it lacks) can be asked for without a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/sprite.h"
#include "src/presentation/rq_sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    engine::AutoreleasePool::push();
    if (engine::Dictionary* dictionary = engine::plist::dictionaryWithData(xml, "fuzz sprite")) {
        auto* file = new RQSprite(dictionary);
        for (const MapSprite& sprite : file->getSprites()) {
            if (engine::Sprite* made = file->createSpriteWithName(sprite.name)) (void)made->getChildrenCount();
            (void)file->getSpriteOffset();
        }
        (void)file->createSpriteWithName("no such sprite");
        file->release();
    }
    engine::AutoreleasePool::pop();
    return 0;
}
