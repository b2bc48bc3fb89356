/*
 * Plays the arena tutorial as a chain of script overlays over a mock arena, where the end callback
 * of one overlay starts the next step. With tutorial record 0, init opens the first overlay,
 * showFightInfo the second, and enterArenaTeachFight leaves for the tutorial fight; with
 * isFinishFight set, init opens the closing overlay, which ends in enterMainMap. addOverlay joins
 * the steps by hooking the callback to each overlay. The flag is a global because it carries news
 * from one scene to the next, so it has to be set before the new layer's init runs.
 */
#include "src/screens/front/screen_factory.h"
#include "src/core/name_families.h"
#include "src/screens/tower/teach_tmp_layer.h"

#include <vector>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/widget_parts.h"

bool isFinishFight = false;

engine::Scene* TeachTmpLayer::scene() { return sceneHolding(createScreen<TeachTmpLayer>()); }

TeachTmpLayer::~TeachTmpLayer() {
    widgets::releaseChildrenAndTextures(this);
}

// The correction applies only while iPlatfrom is 0; otherwise positions hold as written. With
// {-12, -109} the head moves from (6, 608) to (-6, 499).
engine::Point TeachTmpLayer::platformOffset(engine::Point android) const {
    return iPlatfrom == 0 ? android : engine::Point{0, 0};
}

bool TeachTmpLayer::init() {
    if (!Layer::init()) return false;
    endTarget = nullptr;
    endSelector = nullptr;
    teachRecord = RQDataBase::sharedDataBase()->getTeachRecord();
    // Any record but 0 leaves the layer empty: no picture, no music change and no overlay, though
    // it still claims touches once on the stage.
    if (teachRecord != 0) return true;
    GameTools::playBgSound("arena.mp3");
    // One copy decides the picture, the ranks area and the overlay alike, so they cannot disagree
    // when the flag is cleared further down.
    const bool finished = isFinishFight;
    if (engine::Sprite* background = engine::Sprite::create(finished ? "UIImages/teachImages/teach_3.jpg"
                                                                     : "UIImages/teachImages/arena_bg_1.jpg")) {
        background->setAnchorPoint({0, 0});
        background->setPositionInPixels({0, 0});
        addChild(background, -4, kBackgroundTag);
        if (!finished) {
            // The banners of the grades and the stands of the rivals, as the picture draws them
            // (pixels from its bottom left): what the second explanation points at.
            engine::Node* ranks = engine::Node::create();
            ranks->setAnchorPoint({0, 0});
            ranks->setPositionInPixels({90, 250});
            ranks->setContentSizeInPixels({780, 340});
            background->addChild(ranks, 0, kRanksAreaTag);
        }
    }
    const engine::Point offset = platformOffset({-12, -109});
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    // Without a hero the head icon of index 1 stands in.
    const int index = hero ? hero->getIndex() : 1;
    if (engine::Sprite* head = engine::Sprite::create(name_families::kHeadIcon.name(index))) {
        head->setAnchorPoint({0, 0});
        head->setPositionInPixels({6 + offset.x, 608 + offset.y});
        addChild(head, -2, 1);
    }
    if (engine::Sprite* frame = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip21")) {
        frame->setAnchorPoint({0.5f, 0.5f});
        frame->setPositionInPixels({7 + offset.x, 665 + offset.y});
        addChild(frame, -2, 2);
    }
    if (finished) {
        addOverlay("teach_arena_fightback_1.plist", 0, &TeachTmpLayer::enterMainMap);
        isFinishFight = false;
    } else {
        runArenaTeachScript();
    }
    return true;
}

// When no overlay can be made, onEnd runs at once and null comes back, so the tutorial moves on
// instead of stopping. A caller that gets null must add nothing more, because the next step has
// already started.
engine::Node* TeachTmpLayer::addOverlay(const std::string& script, int z, void (TeachTmpLayer::*onEnd)()) {
    TeachLayer* overlay = TeachLayer::layerWithScript(this, script);
    if (!overlay) {
        (this->*onEnd)();
        return nullptr;
    }
    overlay->setEndCallBack(this, onEnd);
    overlay->setHoleFinder([this](const std::string& name) {
        // The ranks area exists only under the first background, so the lookup can come back null.
        // An empty rectangle tells the overlay that the script has no place of its own here; the
        // finder is kept for follow-up scripts, which is why it compares the name.
        const engine::Node* ranks = Utility::getNodeByTag(this, std::vector<int>{kBackgroundTag, kRanksAreaTag}, 0);
        return name == "teach_enter_arena_2.plist" && ranks ? TeachLayer::shownArea(ranks) : engine::Rect{};
    });
    addChild(overlay, z);
    return overlay;
}

void TeachTmpLayer::runArenaTeachScript() {
    addOverlay("teach_enter_arena_1.plist", 0, &TeachTmpLayer::showFightInfo);
}

void TeachTmpLayer::showFightInfo() {
    // At z -3 the overlay lies above the background (-4) but below the head and its frame (-2),
    // which therefore stay undimmed.
    engine::Node* overlay = addOverlay("teach_enter_arena_12.plist", -3, &TeachTmpLayer::enterArenaTeachFight);
    if (!overlay) return;
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    engine::Sprite* portrait = arena::checkedSprite(
        arena::kPortraitFile, arena::portraitEntry(hero ? hero->getProfession() : 0, hero ? hero->getSex() : 0));
    // With the offset the portrait's centre goes from (401, 555) to (369, 491).
    const engine::Point offset = platformOffset({-32, -64});
    portrait->setAnchorPoint({0.5f, 0.5f});
    portrait->setPositionInPixels({401 + offset.x, 555 + offset.y});
    overlay->addChild(portrait, 0, 1);
    if (engine::Sprite* level = engine::Sprite::create("UIImages/teachImages/teach_lv1.png")) {
        level->setAnchorPoint({0, 0});
        level->setPositionInPixels({6, 77});
        portrait->addChild(level);
    }
    // The overlay placed its text box before the portrait was added, so the box has to be checked
    // again against it.
    if (auto* teach = dynamic_cast<TeachLayer*>(overlay)) teach->keepBoxClear();
}

void TeachTmpLayer::enterArenaTeachFight() {
    arena::enterThroughLoading(static_cast<int>(SceneCode::TutorialArenaFight), nullptr);
}

void TeachTmpLayer::enterMainMap() {
    arena::enterThroughLoading(static_cast<int>(SceneCode::LandMainMap), nullptr);
    // Any record other than 0 makes init build an empty layer, so after this the tutorial no
    // longer plays from here.
    RQDataBase::sharedDataBase()->setTeachRecord(5);
}

void TeachTmpLayer::setEndCallBack(engine::Ref* target, std::function<void()> selector) {
    // The target is only stored; handleBack calls the selector alone, which must carry whatever
    // object it needs.
    endTarget = target;
    endSelector = std::move(selector);
}

void TeachTmpLayer::handleBack() {
    // Leaving the parent may drop the last reference, so this one keeps the layer alive until the
    // callback has returned.
    engine::RefPtr<TeachTmpLayer> keep(this);
    std::function<void()> callback = endSelector;
    removeFromParent(true);
    if (callback) callback();
}

// Gives the hero 5 experience and shows the level-up panel only if that raised a level. With no
// hero or no level gained the closing script starts directly; otherwise the panel's end callback
// starts it, so both ways meet in runScriptAfterLevelUp.
void TeachTmpLayer::setLevelUp() {
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    const std::vector<int> levelUps = hero ? hero->addExp(5) : std::vector<int>();
    if (levelUps.empty()) {
        runScriptAfterLevelUp();
        return;
    }
    auto* panel = new RQLevelUpPanel(levelUps, nullptr, false);
    // From here the parent's reference keeps the panel alive, so it has to be added before the
    // autorelease pool drains.
    panel->autorelease();
    panel->setEndCallBack(this, &TeachTmpLayer::runScriptAfterLevelUp);
    addChild(panel, 1000);
}

void TeachTmpLayer::runScriptAfterLevelUp() { addOverlay("teach_arena_10.plist", 0, &TeachTmpLayer::enterMainMap); }

bool TeachTmpLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& rect : touchRects)
        if (rect.rect.containsPoint(point)) break;
    return true;
}

void TeachTmpLayer::onEnter() {
    // The last argument makes a claimed touch stop here. Overlays register at -200 and so are
    // asked before this layer at -50.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void TeachTmpLayer::onExit() {
    // Undoes the registration of onEnter, so the dispatcher keeps no delegate that has left the
    // stage.
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool TeachTmpLayer::ccTouchBegan(engine::Touch* touch) { return handleTouchSpritePool(touch->getLocation()); }

void TeachTmpLayer::ccTouchEnded(engine::Touch* /*touch*/) {}
