#include "src/screens/hero/role_skill_layer.h"

#include "src/core/utility_words.h"

RoleSkillLayer* RoleSkillLayer::create() {
    auto* layer = new RoleSkillLayer();
    if (!layer->initPopup(Utility::getWordWithFile("SkillWord.plist", "title"), 0)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
