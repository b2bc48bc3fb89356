#include "src/screens/hero/role_skill_layer.h"

#include "src/core/utility_words.h"

RoleSkillLayer* RoleSkillLayer::create() { return make<RoleSkillLayer>(Utility::getWordWithFile("SkillWord.plist", "title"), 0); }
