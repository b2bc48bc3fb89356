/*
 * Builds a popup that compares the player with an opponent, laid out by a script and a metadata
 * file. layerWithHandlers() creates the frame and loads the metadata; setHero() then has to supply
 * the opponent before the layer enters, because onEnter() does the filling. The player's side
 * comes from the user record in NetManager. Texts and pictures pass through short-lived wrappers
 * that find their element by name in the metadata.
 */
#include "src/screens/arena/arena_prompt_script_layer.h"

#include <memory>

#include "engine/scene/sprite.h"
#include "src/core/name_families.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_json.h"
#include "src/net/net_manager.h"
#include "src/presentation/dynamic_sprite_wrapper.h"
#include "src/screens/arena/arena_common.h"

namespace {
constexpr const char* kMetaDataFile = "UI/uiScript/arena_confirm_metaData.json";
constexpr int kBadgeZ = 200;
}  // namespace

RQArenaPromptScriptLayer* RQArenaPromptScriptLayer::layerWithHandlers(engine::Layer* host, IPromptHandler* confirm,
                                                                      IPromptHandler* cancel,
                                                                      const std::string& scriptName) {
    auto* panel = new RQArenaPromptScriptLayer(host, confirm, cancel, scriptName);
    // A panel that fails to initialise is deleted directly, as it has not been given to the
    // autorelease pool yet.
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->createFrame();
    // The caller receives an autoreleased panel and has to add it to a parent or retain it to keep
    // it.
    panel->autorelease();
    return panel;
}

RQArenaPromptScriptLayer::RQArenaPromptScriptLayer(engine::Layer* host, IPromptHandler* confirm,
                                                   IPromptHandler* cancel, std::string scriptName)
    : RQArenaPromptLayer(host, confirm, cancel), scriptName_(std::move(scriptName)) {}

// Keeps its own copy, so the caller's object may go away. A call after onEnter() does not redraw
// anything.
void RQArenaPromptScriptLayer::setHero(const json::Object& opponent) { opponent_ = opponent; }

void RQArenaPromptScriptLayer::createFrame() {
    const std::string path = "UI/uiScript/" + scriptName_;
    Utility::addChildFromScript(this, path);
    TouchRectList rects;
    Utility::addTouchRectFromScript(path, this, rects);
    // The rectangles are matched by position and tag together: the script must list tag 1 first
    // and tag 2 second. In another order the affected rectangle is not set here.
    if (rects.size() > 0 && rects[0].tag == 1) cancelRect_ = rects[0].rect;
    if (rects.size() > 1 && rects[1].tag == 2) confirmRect_ = rects[1].rect;
    metadata_ = Utility::getJsonObject(kMetaDataFile, false);
}

void RQArenaPromptScriptLayer::setElementText(json::Object& metadata, const std::string& element,
                                              const std::string& text) {
    std::unique_ptr<DynamicSpriteWrapper> wrapper(DynamicSpriteWrapper::createWrapper(metadata, element, this, nullptr));
    wrapper->setText(text);
}

// Writes a fixed caption: the key is looked up as a word and no profile is involved.
void RQArenaPromptScriptLayer::setText(json::Object& metadata, const std::string& key, const std::string& element) {
    setElementText(metadata, element, arena::word(key));
}

// Writes a profile value as it is stored, with the word for its key in front if asked. A "level"
// of 12 gives the label followed by 12, or just 12 without the label.
void RQArenaPromptScriptLayer::setText(json::Object& metadata, const json::Object& profile, const std::string& key,
                                       const std::string& element, bool withLabel) {
    setElementText(metadata, element, (withLabel ? arena::word(key) : std::string()) + arena::textOf(profile, key));
}

// Works like the text version but passes the value through intOf(), so a whole number is always
// printed.
void RQArenaPromptScriptLayer::setInt(json::Object& metadata, const json::Object& profile, const std::string& key,
                                      const std::string& element, bool withLabel) {
    setElementText(metadata, element,
                   (withLabel ? arena::word(key) : std::string()) + std::to_string(arena::intOf(profile, key)));
}

void RQArenaPromptScriptLayer::setGradeText(json::Object& metadata, const json::Object& profile,
                                            const std::string& key, const std::string& element) {
    setElementText(metadata, element, arena::word(name_families::kGradeName.name(arena::intOf(profile, key))));
}

// Gives each career two neighbouring indices, one per sex: career 2 with sex 1 gives 2 * 2 + 1 =
// 5. The results are distinct only while sex is 0 or 1.
int RQArenaPromptScriptLayer::getProIndex(const json::Object& profile) {
    return arena::intOf(profile, "career") * 2 + arena::intOf(profile, "sex");
}

void RQArenaPromptScriptLayer::drawPortrait(const json::Object& profile, const std::string& element) {
    std::unique_ptr<DynamicSpriteWrapper> wrapper(DynamicSpriteWrapper::createWrapper(metadata_, element, this, nullptr));
    wrapper->setSprite(arena::checkedSprite(arena::kPortraitFile,
                                            arena::portraitEntry(arena::intOf(profile, "career"),
                                                                 arena::intOf(profile, "sex"))));
    // The badge becomes a child of the portrait, so its position counts from the portrait and it
    // moves along with it. Without a portrait node there is nothing to attach it to.
    engine::Node* portrait = wrapper->getTargetSprite();
    if (!portrait) return;
    if (engine::Sprite* badge = engine::Sprite::create("UIImages/level2.png")) {
        badge->setPositionInPixels({20, 85});
        portrait->addChild(badge, kBadgeZ);
    }
}

void RQArenaPromptScriptLayer::onEnter() {
    RQArenaPromptLayer::onEnter();
    // This refers to the shared user record and is not a copy, so the record must not be replaced
    // while the popup is being filled.
    const json::Object& mine = RQNet::NetManager::getInstance()->getUser();
    json::Object& meta = metadata_;
    setText(meta, mine, "name", "role_myname", false);
    setText(meta, opponent_, "name", "role_enname", false);
    setText(meta, mine, "level", "role_mylevelname", true);
    setText(meta, opponent_, "level", "role_enlevelname", true);
    // Writes the captions of both columns; "my" with the key "rank" addresses "role_myrank". The
    // matching numbers below use the same names with "Value" added.
    for (const char* side : {"my", "en"}) {
        const std::string s = side;
        setText(meta, "rank", "role_" + s + "rank");
        setText(meta, "winning", "role_" + s + "winInRatio");
        setText(meta, "point", "role_" + s + "point");
        setText(meta, "grade", "role_" + s + "grade");
    }
    setInt(meta, mine, "rank", "role_myrankValue", false);
    setInt(meta, opponent_, "rank", "role_enrankValue", false);
    setInt(meta, mine, "winning", "role_mywinInRatioValue", false);
    setInt(meta, opponent_, "winning", "role_enwinInRatioValue", false);
    setInt(meta, mine, "point", "role_mypointValue", false);
    setInt(meta, opponent_, "point", "role_enpointValue", false);
    setGradeText(meta, mine, "grade", "role_mygradeValue");
    setGradeText(meta, opponent_, "grade", "role_engradeValue");
    Utility::printdebugJson(mine);
    drawPortrait(mine, "role_myhead");
    drawPortrait(opponent_, "role_enhead");
    // Pairs each profile with its picture element through a pointer, which avoids copying the JSON
    // objects.
    const std::pair<const json::Object*, const char*> gradePictures[] = {{&mine, "role_mygradePic"},
                                                                         {&opponent_, "role_engradePic"}};
    for (const auto& [profile, element] : gradePictures) {
        std::unique_ptr<DynamicSpriteWrapper> wrapper(DynamicSpriteWrapper::createWrapper(meta, element, this, nullptr));
        wrapper->setSprite(arena::checkedSprite(arena::kGradeFile, arena::gradeEntry(arena::intOf(*profile, "grade"))));
    }
}
