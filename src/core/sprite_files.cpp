/*
 * Builds sprites from two kinds of data. For description files, the create functions reread the
 * property list, turn entries into sprites through createSpriteWithScript and attach children
 * through setSubSpriteWithSpriteName, which skips a child that yields no sprite, so the rest of
 * the composite survives. Clip files go through presentationLinks and its cache instead, and the
 * head-picture functions only assemble paths.
 */
#include "src/core/sprite_files.h"

#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/sprite.h"
#include "src/core/links/presentation_links.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"

namespace Utility {

engine::Sprite* createSpriteWithFile(const std::string& descriptionFile) {
    engine::Sprite* composite = engine::Sprite::create();
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(descriptionFile);
    // A missing file still gives the empty sprite here, whereas the other two create functions
    // return null.
    if (file == nullptr) return composite;
    for (const std::string& key : file->allKeys()) setSubSpriteWithSpriteName(key, composite, file);
    return composite;
}

engine::Sprite* createSpriteWithSpriteName(const std::string& descriptionFile, const std::string& entryName) {
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(descriptionFile);
    if (file == nullptr) return nullptr;
    engine::Dictionary* entry = file->dictionaryForKey(entryName);
    return entry ? createSpriteWithScript(entry) : nullptr;
}

engine::Sprite* createParentSpriteWithFile(const std::string& descriptionFile) {
    engine::Dictionary* file = engine::plist::dictionaryWithContentsOfFile(descriptionFile);
    // The count check also protects keys.front() below, which is undefined on an empty vector.
    if (file == nullptr || file->count() == 0) return nullptr;
    const std::vector<std::string> keys = file->allKeys();
    std::string parentKey = keys.front();
    for (const std::string& key : keys) {
        // Matches anywhere in the key, so "a_father_1" counts too; with no match the front key
        // stays the parent.
        if (key.find("father_") != std::string::npos) {
            parentKey = key;
            break;
        }
    }
    engine::Dictionary* parentEntry = file->dictionaryForKey(parentKey);
    engine::Sprite* parent = parentEntry ? createSpriteWithScript(parentEntry) : nullptr;
    if (parent == nullptr) return nullptr;
    for (const std::string& key : keys) {
        // Without this test the parent would get a second copy of itself as a child.
        if (key != parentKey) setSubSpriteWithSpriteName(key, parent, file);
    }
    return parent;
}

void setSubSpriteWithSpriteName(const std::string& entryName, engine::Sprite* parent, engine::Dictionary* file) {
    if (parent == nullptr || file == nullptr) return;
    engine::Dictionary* entry = file->dictionaryForKey(entryName);
    if (entry == nullptr) return;
    engine::Sprite* sprite = createSpriteWithScript(entry);
    if (sprite != nullptr) parent->addChild(sprite, GameTools::intForKey("z", entry));
}

engine::Sprite* spriteWithSpriteFile(const std::string& spriteFile, const std::string& spriteName) {
    const PresentationLinks& links = presentationLinks();
    RQSprite* file = links.spriteFileByName(spriteFile);
    if (file == nullptr) {
        file = links.loadSpriteFile(spriteFile);
        if (file == nullptr) return nullptr;
        // Caching comes before the release because file is still used below, so the cache has to
        // keep it alive from here on.
        links.addSpriteFile(file, spriteFile);
        links.releaseSpriteFile(file);
    }
    return file ? links.createSpriteWithName(file, spriteName) : nullptr;
}

std::string getHeadWithFrameByPro(int index) {
    if (index < 0 || index > 6) return "";
    return std::string(sPathHeadImages) + sProfessionHeadInArena[index];
}

std::string getHeadWithFrameByPro(int profession, int sex) {
    // Profession 2 with sex 1 gives 2 * 2 + 1 + 1 = 6, so "headIcon6.png".
    return std::string(sPathHeadImages) + "headIcon" + GameTools::intToString(2 * profession + sex + 1) + ".png";
}

}  // namespace Utility
