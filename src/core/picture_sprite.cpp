#include "src/core/picture_sprite.h"

#include <set>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace Utility {

namespace {

engine::Sprite* standInFor(const std::string& imageFile) {
    // Once per path: a list screen asks for the same missing icon on every row.
    static std::set<std::string> logged;
    if (logged.insert(imageFile).second) {
        engine::log("tobrenk picture missing or damaged, the screen goes on without it: %s", imageFile.c_str());
    }
    return engine::Sprite::create();
}

}  // namespace

engine::Sprite* pictureSprite(const std::string& imageFile) {
    if (engine::Sprite* sprite = engine::Sprite::create(imageFile)) return sprite;
    return standInFor(imageFile);
}

engine::Sprite* pictureSprite(const std::string& imageFile, const engine::Rect& rectInPoints) {
    if (engine::Sprite* sprite = engine::Sprite::create(imageFile, rectInPoints)) return sprite;
    return standInFor(imageFile);
}

}  // namespace Utility
