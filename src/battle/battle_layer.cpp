/*
 * Sets up a battle between two teams and clears up the shared caches when its layer goes.
 * layerWithRoles is the main path: it initialises a layer, stores the teams and options, runs
 * battle() and handleData(), and returns the layer autoreleased. The battle's sprites hang under
 * one root node, whose offset the button layout has to take back out. The static members are
 * shared by all battle layers and outlast each of them.
 */
#include "src/battle/battle_layer.h"

#include "engine/actions/action_manager.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_role_view.h"
#include "src/battle/battle_scene_presentation.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_animation_cache.h"
#include "src/presentation/rq_particle_cache.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/map_tower_layer.h"

int BattleLayer::s_returnScene = 0;
bool BattleLayer::s_speedStatus = false;
bool BattleLayer::s_autoFightFlag = false;
bool BattleLayer::s_playVideo = false;
float BattleLayer::systemTime = 0;
float BattleLayer::gameDt = 0.1f;
bool BattleLayer::bolGameOver = false;

// Resets four of the statics; systemTime, gameDt and bolGameOver keep their values.
void BattleLayer::initStaticData() {
    s_returnScene = 0;
    s_speedStatus = false;
    s_autoFightFlag = false;
    s_playVideo = false;
}

BattleLayer* BattleLayer::create() { return engine::createAutoreleased<BattleLayer>(); }

BattleLayer* BattleLayer::layerWithRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                         bool showResult, int background, int returnScene, bool view,
                                         BattlePresentation* presentation) {
    auto* layer = new BattleLayer();
    if (!layer->init()) {
        // The layer is not autoreleased yet, so it is deleted directly. Its destructor then calls
        // endCache(), matching the startCache() that init() made first.
        delete layer;
        return nullptr;
    }
    layer->bolRecord = true;
    layer->layerFlag = false;
    s_returnScene = returnScene;
    RQParticleCache::enableCache(view);
    layer->setRoles(heroes, enemies);
    layer->showResult = showResult;
    layer->background = background;
    layer->viewFlag = view;
    layer->presentation_ = presentation;
    // The teams, flags and presentation are stored before this point; a setting moved below these
    // two calls would come too late for them.
    layer->battle(false);
    layer->handleData();
    // The caller does not own the result and has to retain it or add it to a parent to keep it.
    layer->autorelease();
    return layer;
}

BattleLayer::~BattleLayer() {
    RQParticleCache::endCache();
    // The roles go first: their views may point at the root node.
    heroRole_.reset();
    enemyRole_.reset();
    RQActionManage* manage = RQActionManage::sharedActionManage();
    // The action manager is shared, so it is cleared only while it still points at this layer's
    // root node. Another battle may have set its own root node by now, and that one must stay.
    if (manage->getRootNode() == rootNode_) {
        manage->clear();
        manage->setRootNode(nullptr);
    }
    // True only when the presentation in use is the one this layer holds itself. With a
    // presentation from elsewhere, or none, the shared caches are left alone.
    if (presentation_ && presentation_ == scenePresentation_.get()) {
        // A shown battle leaves nothing behind: its own actions, and the animations, frames and
        // pictures nothing holds. Not every engine action: a fade destroys this layer only after
        // the next screen has entered and started its own.
        engine::Director::shared()->getActionManager()->removeAllActionsFromTarget(this);
        if (rootNode_) rootNode_->stopAllActions();
        // The order matters: animations hold frames and frames hold textures, so each step
        // releases what would still count as used in the next.
        RQAnimationCache::sharedAnimationCache()->removeUnusedAnimations();
        engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        engine::TextureCache::getInstance().removeUnusedTextures();
    }
}

bool BattleLayer::init() {
    // Comes before the first early return, so that the destructor's endCache() has its counterpart
    // even when init fails.
    RQParticleCache::startCache();
    if (!engine::Layer::init()) return false;
    bolWin = false;
    isPlaybackFinished = false;
    isReplayMode = false;
    bolRecord = false;
    viewFlag = true;
    s_playVideo = false;
    sVideo.clear();
    // The view offset: the whole battle view sits at (0, 0) on Android.
    rootNode_ = engine::Sprite::create();
    rootNode_->setPosition(iPlatfrom == 0 ? engine::Point{0, 0} : engine::Point{32, 64});
    addChild(rootNode_, 0, engine::Node::kNoTag);
    // Needs the root node created and positioned, since it reads the node's offset and adds the
    // buttons to it.
    buildReplayButtons();
    if (getIntRetrunScene() == 3 && RQDataBase::sharedDataBase()->getTowerIsBuyAutoFight()) {
        engine::Sprite* autoFight =
            engine::Sprite::create(MapTowerLayer::getIsAutoFight() ? "UIImages/auto_off.png" : "UIImages/auto_on.png");
        // An empty sprite stands in for a missing picture, so the code below needs no null checks.
        if (!autoFight) autoFight = engine::Sprite::create();
        if (iPlatfrom == 0) {
            // The root node sits at the origin here, so the window's height is its top edge, and
            // the (0, 1) anchor hangs the sprite down from there.
            autoFight->setAnchorPoint({0, 1});
            autoFight->setPositionInPixels({284, engine::Director::shared()->getWinSizeInPixels().height});
        } else {
            autoFight->setAnchorPoint({0, 0});
            autoFight->setPositionInPixels({9, 4});
        }
        rootNode_->addChild(autoFight, kAutoFightTag, kAutoFightTag);
    }
    isIconTouchAllowed = true;
    replayPairingIndex = 0;
    GameTools::resetRandomSeed();
    return true;
}

// Creates both buttons hidden. Their places are worked out for the window and then shifted back by
// the root node's offset, because they are its children. With iPlatfrom 0 that offset is zero and
// y is 30 - 0 - 20 = 10.
void BattleLayer::buildReplayButtons() {
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    const engine::Point offset = rootNode_->getPositionInPixels();
    const float y = 30 - offset.y - (iPlatfrom == 0 ? 20.0f : 0.0f);
    auto button = [&](const char* word) {
        engine::Sprite* made = GameTools::createGeneralButton2(Utility::getWordWithFile("customWord.plist", word));
        if (!made) made = engine::Sprite::create();
        made->setVisible(false);
        rootNode_->addChild(made, 15, engine::Node::kNoTag);
        return made;
    };
    replayButton_ = button("replay");
    const float replayWidth = replayButton_->getContentSizeInPixels().width;
    // Both buttons are placed from the replay button's width, at equal distances from the window's
    // middle: with a window 960 wide, a button 100 wide and no offset, they go to x = 400 and x =
    // 560.
    replayButton_->setPositionInPixels({window.width * 0.5f - replayWidth * 0.5f - 30 - offset.x, y});
    confirmButton_ = button("confirm");
    confirmButton_->setPositionInPixels({30 - offset.x + (window.width + replayWidth) * 0.5f, y});
}

// Replaces both teams and skips null entries, so later members move up: {a, null, b} becomes {a,
// b}.
void BattleLayer::setRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies) {
    heroes_.clear();
    for (RQHero* hero : heroes) {
        if (hero) heroes_.emplace_back(hero);
    }
    enemies_.clear();
    for (RQEnemy* enemy : enemies) {
        if (enemy) enemies_.emplace_back(enemy);
    }
}

// Builds a new list of base-class pointers in team order on each call, so later changes to heroes_
// do not show in a list already handed out.
std::vector<RQRole*> BattleLayer::heroTeam() const {
    std::vector<RQRole*> team;
    for (const auto& hero : heroes_) team.push_back(hero.get());
    return team;
}

std::vector<RQRole*> BattleLayer::enemyTeam() const {
    std::vector<RQRole*> team;
    for (const auto& enemy : enemies_) team.push_back(enemy.get());
    return team;
}

// Does nothing in a battle without a view. Otherwise the action manager proceeds even if no
// animation can play, which takes a presentation and both roles.
void BattleLayer::playChangeRoleAni() {
    if (!viewFlag) return;
    RQActionManage::sharedActionManage()->proceed();
    if (presentation_ && heroRole_ && enemyRole_) presentation_->playChangeRoleAni(*heroRole_, *enemyRole_);
}
