/*
 * Wraps sprite, panel and text building so that a failed load still yields something a layout can
 * use. The sprite builders try the real resource first and create a blank sprite when they get
 * null. The remaining helpers clean up a dying node and fill a number into a text.
 */
#include "src/widgets/widget_parts.h"

#include "engine/director/director.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/equipment_panel.h"
#include "src/core/game_tools_values.h"
#include "src/core/sprite_files.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_seams.h"

namespace widgets {

engine::Sprite* spriteOf(const std::string& spriteFile, const std::string& entry) {
    engine::Sprite* sprite = widgetSeams().spriteWithSpriteFile(spriteFile, entry);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* buttonOf(const std::string& spriteFile, const std::string& entry, engine::Size standInPixels) {
    engine::Sprite* button = widgetSeams().spriteWithSpriteFile(spriteFile, entry);
    if (button) return button;
    // A blank sprite has no size of its own, so the given room is set by hand.
    button = engine::Sprite::create();
    button->setContentSizeInPixels(standInPixels);
    return button;
}

engine::Sprite* imageSprite(const std::string& imageFile) {
    engine::Sprite* sprite = engine::Sprite::create(imageFile);
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* solidSprite(engine::Rect rectInPixels, engine::Color3B color) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(rectInPixels));
    sprite->setColor(color);
    return sprite;
}

RQLabelPanel* equipmentPanel(RQEquipment* piece) {
    // The cast gives null both for no panel and for a node of another type, so either case ends in
    // the blank panel.
    if (auto* panel = dynamic_cast<RQLabelPanel*>(Utility::creatEquipInforPanel(piece))) return panel;
    return new RQLabelPanel(320, 8);
}

engine::Size winSizeInPixels() { return engine::Director::shared()->getWinSizeInPixels(); }

void releaseChildrenAndTextures(engine::Node* dying) {
    // Iterates over a copy, because removeChild changes the node's own child list during the loop.
    // The textures come last: only once the children are gone do theirs count as unused.
    const std::vector<engine::Node*> children = dying->getChildren();
    for (engine::Node* child : children) dying->removeChild(child, true);
    engine::TextureCache::getInstance().removeUnusedTextures();
}

std::string fillNumber(const std::string& format, int number, std::size_t maxBytes) {
    std::string text = format;
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    // The limit counts the filled-in digits too: "Lv%d" with 15 and a limit of 3 gives "Lv1". With
    // a limit of 2, "aé" (three bytes) steps back from the second byte of "é" and leaves "a".
    if (text.size() > maxBytes) {
        // Cut before a UTF-8 continuation byte never splits a character.
        std::size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    return text;
}

}  // namespace widgets
