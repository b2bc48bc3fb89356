/*
 * Connects the battle logic to the scene graph and the sound. The entry of a pairing is built on
 * one node under the hero role's root: the first entry creates it with two hidden pictures and a
 * backdrop, and later ones find it again by its tag. The faces of the current members are set
 * through actions given to the action manager, not directly on the sprites. startPlayback comes
 * last, after the simulation has run, and starts the per-frame update, sound and music.
 */
#include "src/battle/battle_scene_presentation.h"

#include "engine/director/director.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_node_view.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/model/role.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_particle_cache.h"

namespace {

constexpr int kHeroPictureTag = 100;
constexpr int kEnemyPictureTag = 101;
constexpr int kBackdropTag = 97;
// No picture is named for the member change's backdrop: ours is a dark veil of the window's size.
constexpr char kBackdropPicture[] = "battleSceneImage/changeRoleBack.png";

engine::Node* memberChangeNode(engine::Sprite* root, RQBattleRole& hero, RQBattleRole& enemy) {
    if (engine::Node* node = root->getChildByTag(BattleLayer::kMemberChangeTag)) return node;
    engine::Sprite* node = engine::Sprite::create();
    node->setPositionInPixels({-32, 240});
    root->addChild(node, BattleLayer::kMemberChangeTag, BattleLayer::kMemberChangeTag);
    auto picture = [&](RQBattleRole& side, int tag) {
        engine::Sprite* sprite = engine::Sprite::create(side.role->getImagePath());
        // An empty sprite takes the place of an image that cannot be loaded, so the tag still
        // leads to a node the scripts can address.
        if (!sprite) sprite = engine::Sprite::create();
        sprite->setVisible(false);
        node->addChild(sprite, 10, tag);
    };
    picture(hero, kHeroPictureTag);
    picture(enemy, kEnemyPictureTag);
    engine::Sprite* backdrop = engine::Sprite::create(kBackdropPicture);
    if (!backdrop) backdrop = engine::Sprite::create();
    backdrop->setPositionInPixels({512, 80});
    // Depth 0 keeps the backdrop behind the two pictures, which sit at 10.
    node->addChild(backdrop, 0, kBackdropTag);
    return node;
}

}  // namespace

std::unique_ptr<BattleRoleView> BattleScenePresentation::createRoleView(RQBattleRole& role) {
    if (!role.getRootNode() || !role.role) return nullptr;
    return std::make_unique<BattleRoleNodeView>(role);
}

void BattleScenePresentation::playChangeRoleAni(RQBattleRole& hero, RQBattleRole& enemy) {
    engine::Sprite* root = hero.getRootNode();
    if (!root || !hero.role || !enemy.role) return;
    engine::Node* node = memberChangeNode(root, hero, enemy);
    RQActionManage* manage = RQActionManage::sharedActionManage();
    auto picture = [&](RQBattleRole& side, int tag) {
        auto* script = new RQActionScript();
        script->setNodeType("sprite");
        // The script reaches the picture by its tag below the node, so this must be the tag
        // memberChangeNode gave it.
        script->setTag(tag);
        script->setTexturePath(side.role->getImagePath());
        manage->addCurrentAction(node, new RQActionAni(script, 0), 0);
    };
    // Both textures go in before the entry animation; otherwise a reused node could still show the
    // previous members.
    picture(hero, kHeroPictureTag);
    picture(enemy, kEnemyPictureTag);
    if (RQActionAni* entry = RQParticleCache::getActionAni("animationScript/changeRoleAni.plist")) {
        manage->addCurrentAction(root, entry, 0);
    }
}

void BattleScenePresentation::startPlayback(BattleLayer& layer, bool firstRun) {
    const bool heroFight = BattleLayer::getIntRetrunScene() == 1;
    // A try-again comes through here too, so the update may already be scheduled.
    if (!layer.isScheduled(&BattleLayer::onUpdate)) layer.schedule(&BattleLayer::onUpdate);
    if (layer.isScheduled(&BattleLayer::lowerBgSound)) layer.unschedule(&BattleLayer::lowerBgSound);
    GameTools::turnOnOffSound(isSound);
    if (heroFight) return;
    // With return scene 3 the first run starts no music here, but a try-again does.
    const bool towerFirstRun = firstRun && BattleLayer::getIntRetrunScene() == 3;
    if (!towerFirstRun) GameTools::playBgSound(layer.musicName);
    // The previous battle's end put the time scale back to 1.0: the speed-up carries over.
    if (BattleLayer::getIsSpeedStatus()) layer.menuPauseCallback();
}
