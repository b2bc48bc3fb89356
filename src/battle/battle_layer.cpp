#include "src/battle/battle_layer.h"

#include "engine/scene/sprite.h"
#include "src/battle/battle_role_view.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_particle_cache.h"

int BattleLayer::s_returnScene = 0;
bool BattleLayer::s_speedStatus = false;
bool BattleLayer::s_autoFightFlag = false;
bool BattleLayer::s_playVideo = false;
float BattleLayer::systemTime = 0;
float BattleLayer::gameDt = 0.1f;
bool BattleLayer::bolGameOver = false;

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
    layer->battle(false);
    layer->handleData();
    layer->autorelease();
    return layer;
}

BattleLayer::~BattleLayer() {
    RQParticleCache::endCache();
    // The roles go first: their views may point at the root node.
    heroRole_.reset();
    enemyRole_.reset();
    RQActionManage* manage = RQActionManage::sharedActionManage();
    if (manage->getRootNode() == rootNode_) manage->setRootNode(nullptr);
}

bool BattleLayer::init() {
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
    isIconTouchAllowed = true;
    replayPairingIndex = 0;
    GameTools::resetRandomSeed();
    return true;
}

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

void BattleLayer::playChangeRoleAni() {
    if (!viewFlag) return;
    RQActionManage::sharedActionManage()->proceed();
    if (presentation_ && heroRole_ && enemyRole_) presentation_->playChangeRoleAni(*heroRole_, *enemyRole_);
}
