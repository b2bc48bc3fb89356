// The board's life cycle, level build, resources, per-frame tick, scenery, screens, spending and
// sound switch.
#include "src/board/chess_board.h"
#include "src/board/log_output_layer.h"

#include <ctime>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board_ui.h"
#include "src/core/configuration.h"
#include "src/core/frame_animations.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/presentation/map_layer_data.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_animation_cache.h"
#include "src/presentation/rq_map.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/hub/task_layer.h"
#include "src/widgets/confirm_layer.h"

// The statics outlive each board. sceneWithLevel and scene set them before a board is made,
// because init reads them to choose between a fresh and a resumed level.
int ChessBoard::curLevel = -1;
bool ChessBoard::isReadRecord = false;
bool ChessBoard::isReturnOfFight = false;
bool ChessBoard::isLastBoss = false;
bool ChessBoard::isRemoveSettleMentLayer = false;
int ChessBoard::intEnemyType = 0;
bool ChessBoard::isBlessing = false;
bool ChessBoard::isSaveEventData = false;
std::vector<std::string> ChessBoard::vMapName;
// These records belong to the class, not to a board: the destructor leaves them alone so that the
// squares' events survive a fight, and clearSaveEventData frees them.
std::vector<EventData*> ChessBoard::vSaveEventData;

namespace {

// The warning needs more than this many items, so it first shows at 41.
constexpr int kStorageWarningLimit = 40;

engine::Scene* sceneWithNewBoard() {
    engine::Scene* scene = engine::Scene::create();
    // When the board cannot be made the scene is still returned, only empty.
    if (ChessBoard* board = ChessBoard::create()) scene->addChild(board);
    return scene;
}

void addFrames(const std::string& sheet) {
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(sPathBoardAnimation) + sheet);
}

void addAnimations(const std::string& file) { Utility::createAniWithFile(std::string(sPathBoardAnimation) + file); }

// Turns a flat level into the number of its map; the scenery choices below go by that number, not
// by the level.
int mapNumber(int level) { return RQDataBase::sharedDataBase()->getMaxLevel(level); }

}  // namespace

void ChessBoard::clearSaveEventData() {
    for (EventData* record : vSaveEventData) delete record;
    vSaveEventData.clear();
}

// Everything that could carry over from an earlier level is reset before the board is made. With
// isReadRecord false, initChessBoard writes a new save state instead of reading the old one.
engine::Scene* ChessBoard::sceneWithLevel(int level) {
    curLevel = level;
    isReadRecord = false;
    isReturnOfFight = false;
    isBlessing = false;
    clearSaveEventData();
    // A fresh level starts a fresh log, collapsed.
    LogOutputLayer::clearStoredLines();
    LogOutputLayer::resetData();
    return sceneWithNewBoard();
}

engine::Scene* ChessBoard::scene() {
    isReadRecord = true;
    isReturnOfFight = true;
    // Makes init take the level from the save. vSaveEventData is left as it is, so the squares
    // keep the events they had before the fight.
    curLevel = -1;
    return sceneWithNewBoard();
}

ChessBoard* ChessBoard::create() {
    auto* board = new ChessBoard();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool ChessBoard::init() {
    if (!engine::Layer::init()) return false;
    RQUserDefault::SaveCounter batch;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // Has to come before loadRes and initChessBoard, which both choose their files by curLevel.
    if (curLevel == -1) curLevel = readCurMapLevel();
    loadRes();
    screenSize = engine::Director::shared()->getWinSizeInPixels();
    zoomScale = 1.0f;
    GameTools::resetRandomSeed();
    chessSprite = engine::Sprite::createWithSpriteFrameName("left_f01");
    // An empty sprite takes over when the frame is not found, so the token is there for the calls
    // that follow.
    if (chessSprite == nullptr) chessSprite = engine::Sprite::create();
    // The board holds its own reference, given back in the destructor, so the token does not
    // depend on having a parent.
    chessSprite->retain();
    chessSprite->setAnchorPoint({0.5f, 0.3f});
    readMapEvent();
    initChessBoard(curLevel);
    schedule(&ChessBoard::run);
    boardUI = ChessBoardUI::create(this);
    // At z 2 the interface lies above the background at 0 and the map layer at 1.
    if (boardUI) addChild(boardUI, 2, kInterfaceTag);
    showCompletedTask();
    GameTools::playBgSound("level_forest.mp3");
    if (isWinQuickly) gameWin();
    readMapEventHelpSign();
    // A board rebuilt after a fight skips the warning, so it comes up when a level is entered and
    // not after every fight.
    if (!isReturnOfFight && hero != nullptr && hero->getStorage().size() > kStorageWarningLimit) {
        if (ConfirmLayer* warning = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(sDefaultWordFile, "max_equ_warning"),
                                                                    500, 250, 1, nullptr, nullptr, false,
                                                                    engine::TextAlignment::Center)) {
            addChild(warning, 1000);
        }
    }
    return true;
}

ChessBoard::~ChessBoard() {
    // mapData goes first because its eventTable points at mapEvents, whose entries are deleted
    // next.
    delete mapData;
    for (MapEventData* event : mapEvents) delete event;
    mapEvents.clear();
    if (chessSprite) chessSprite->release();
    // The children go with the node itself (removing them here would retain a dying node).
    MapLayerDataCache::sharedMapLayerDataCache()->removeAll();
    RQActionManage::sharedActionManage()->clear();
    RQAnimationCache::sharedAnimationCache()->removeUnusedAnimations();
    engine::AnimationCache::getInstance().removeAllAnimations();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Puts the turn back to its resting state: no die rolling, no step pending, no fork open. The boss
// and box counts come from the save instead of starting at zero.
void ChessBoard::initVar() {
    hasMercenaryCertificate = true;
    isCanShake = true;
    walkSpeed = 3;
    eventId = -1;
    isDiceActing = false;
    isChessMoving = false;
    isChooseDir = false;
    choosedDir = -1;
    isRemoveSettleMentLayer = false;
    eventType = -1;
    stepCount = 0;
    controlDiceNum = 0;
    isGameWin = false;
    beatBossCount = getBeatBossCount();
    openedBoxCount = getOpenedBoxCount();
    isNewMapUnlocked = false;
    isAutoMoveCamara = false;
}

void ChessBoard::initChessBoard(int level) {
    // The old background and map layer go first, so building a level again does not stack a second
    // map on the first.
    removeChildByTag(kBackgroundTag, true);
    removeChildByTag(kMapLayerTag, true);
    mapLayer = nullptr;
    hero = RQDataBase::sharedDataBase()->getHero();
    initVar();

    // Levels count from 1 and the list from 0: level 1 takes entry 0. A level outside the list
    // gives an empty name, which is logged.
    const std::string mapFile = level >= 1 && level <= static_cast<int>(vMapName.size()) ? vMapName[static_cast<std::size_t>(level - 1)] : "";
    if (mapFile.empty()) engine::log("tobrenk board level %d has no map file", level);
    auto* map = new RQMap(std::string(sPathBoardMap) + mapFile);
    engine::Layer* layer = map->createLayer();
    Utility::addMapInfoToCache(map, mapFile, layer);

    const engine::Color4B colour = map->getMapBackGroundColor();
    engine::LayerColor* background = engine::LayerColor::create(colour);
    addChild(background, 0, kBackgroundTag);
    layer->setPositionInPixels({0, 0});
    addChild(layer, 1, kMapLayerTag);
    mapLayer = layer;

    createCurMapData(map);

    // Seeds one record for each way point, holding its square, tag and event. After a fight the
    // list is already filled and is kept, as seeding again would bring back the map's original
    // events.
    if (!isSaveEventData && vSaveEventData.empty()) {
        for (std::size_t i = 0; i < mapData->wayPointCount(); ++i) {
            const MapWalkWayObject* way = mapData->wayPointAt(i);
            vSaveEventData.push_back(new EventData{way->curPoint, way->tag, way->eventId});
        }
    }
    // Both conditions are needed: with level 12 saved, a board from scene() resumes it, while
    // sceneWithLevel(12) starts it afresh because isReadRecord is false.
    const bool resume = readCurMapLevel() == curLevel && isReadRecord;
    if (resume) {
        readMapInfo();
    } else {
        saveMapInfo();
    }
    initChess(resume);
    setSceneAniEffect();
    // The map object is owned by this method and is freed only after the layer, the cache entry
    // and mapData have been made from it.
    delete map;
}

// Frees the previous level's data before filling a new one; on the first build the pointer is null
// and the delete does nothing.
void ChessBoard::createCurMapData(RQMap* map) {
    delete mapData;
    mapData = new MapData();
    mapData->name = map->getMapName();
    mapData->startPoint = map->getStartPos();
    mapData->lastBossPoint = map->getLastBossPos();
    mapData->lastBossPrePoint = map->getLastBossPrePos();
    mapData->cellWidth = map->getGridWidth();
    mapData->cellHeight = map->getGridHeight();
    mapData->columnCount = map->getGridWCount();
    mapData->rowCount = map->getGridHCount();
    mapData->mapWidth = map->getMapWidth();
    mapData->mapHeight = map->getMapHeight();
    mapData->setWayPoints(map->getMapWalkWayData());
    mapData->bossCount = map->getBossCount();
    mapData->boxCount = map->getBoxCount();
    // This is a pointer to the board's own list, not a second list, so mapData must not outlive
    // the board.
    mapData->eventTable = &mapEvents;
    mapData->prePoint = {-1, -1};
    mapData->sideRoadPoint = mapData->startPoint;
}

void ChessBoard::readMapEvent() { MapEvent builder(sBoardEventFile, mapEvents); }

void ChessBoard::readMapConfig(const std::string& path) {
    (void)path;  // the list comes from the built-in map table, not from a file
    // The list is static, so it is filled by the first board and reused by later ones.
    if (vMapName.empty()) vMapName = boardMapNames();
}

void ChessBoard::loadRes() {
    addFrames("shoe.plist");
    readMapConfig(std::string(sPathBoardRes) + "mapConfig.plist");
    addFrames("dice.plist");
    addFrames("animation4.plist");
    addFrames("box_effect.plist");
    // The extra sheets depend on the map number, so a map loads only its own scenery. Numbers 14
    // to 16 match the range that setSceneAniEffect tests; a change to one belongs in the other
    // too.
    switch (mapNumber(curLevel)) {
        case 13: addFrames("map_fire.plist"); break;
        case 7: addFrames("map_ice_water.plist"); break;
        case 9:
        case 17: addFrames("map_volcano_bubble.plist"); break;
        case 5:
        case 10: addFrames("mapani_2.plist"); break;
        case 3: addFrames("marsh_bubble.plist"); break;
        case 14:
        case 15:
        case 16:
            addFrames("sea_ani1.plist");
            addFrames("sea_ani2.plist");
            addAnimations("seaAni.plist");
            break;
        default: break;
    }
    addFrames("map_flower.plist");
    addAnimations("Ani.plist");
    addAnimations("EffectAni.plist");
}

// One tick of the board, run as a chain of states: camera catch-up, return from a fight, closed
// settlement, open fork, rolling die, walking, finished event effect. An early return keeps the
// later states waiting, so the order of the blocks decides what may happen at the same time.
void ChessBoard::run(float dt) {
    (void)dt;
    if (++frameCount > 999999) frameCount = 0;
    if (isAutoMoveCamara && chessSprite) {
        // Catching up uses five times the walking step, 15 against 3 at the default speed.
        CamereFollowPosition(chessSprite->getPositionInPixels(), 5 * walkSpeed);
        // If the map layer stands where the last tick left it, the camera has arrived or can go no
        // further, and the catch-up ends.
        if (mapLayer && mapLayer->getPositionInPixels() == lastMapLayerPos) isAutoMoveCamara = false;
    }
    if (mapLayer) lastMapLayerPos = mapLayer->getPositionInPixels();
    if (isReturnOfFight && !handleReturnOfFight()) return;
    if (isRemoveSettleMentLayer) {
        isRemoveSettleMentLayer = false;
        // The flag is cleared either way, but the box lottery opens only if the last fight was
        // won.
        if (RQDataBase::sharedDataBase()->getLastFightResult()) openBoxRewardLottery();
        return;
    }
    // While the player is choosing a direction nothing below runs, neither steps nor the hero's
    // save.
    if (isChooseDir) return;
    if (isDiceActing) {
        // The die and the event effects share isActionOver. Testing the die first gives the signal
        // to it while it is rolling; it is cleared here so that the block further down does not
        // take it as the end of an effect.
        if (!isActionOver) return;
        isActionOver = false;
        isDiceActing = false;
        setDiceActOver();
        return;
    }
    // A new step is chosen only when the last one has ended. If choosing sets the token moving, it
    // starts walking in this same tick.
    if (stepCount > 0 && !isChessMoving) chooseNextStep();
    if (isChessMoving) {
        chessWalk();
        if (chessSprite) CamereFollowPosition(chessSprite->getPositionInPixels(), walkSpeed);
    }
    if (isActionOver) {
        isActionOver = false;
        setEventEffectActOver();
    }
    // Reached only by ticks that no state above has cut short.
    RQDataBase::sharedDataBase()->saveHero();
}

void ChessBoard::setSceneAniEffect() {
    const int number = mapNumber(curLevel);
    if (number < 14 || number > 16) return;
    engine::Sprite* sea = Utility::spriteWithSpriteFile("sea-2.sprite", "clip0");
    if (sea == nullptr) return;
    sea->setAnchorPoint({1, 1});
    sea->setPositionInPixels({screenSize.width, screenSize.height});
    // The sea fades to about half opacity and back in a cycle of four seconds, repeated for as
    // long as the sprite lives.
    sea->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(2.0f, 128), engine::FadeTo::create(2.0f, 255))));
    addChild(sea, 1);
}

// Tag 2 is searched among the map layer's children, so it does not clash with the interface, which
// has tag 2 on the board.
engine::Node* ChessBoard::wayPointLayer() const { return mapLayer ? mapLayer->getChildByTag(kWayPointLayerTag) : nullptr; }

// --- screens ---

void ChessBoard::handleRoleHead() {
    if (!boardUI) return;
    RoleInfoLayer::setEnterScene(0);
    RoleInfoLayer* screen = RoleInfoLayer::sharedRoleInfoLayer();
    // The hero screen is a shared object; one that already has a parent is on show and must not be
    // added a second time.
    if (screen == nullptr || screen->getParent() != nullptr) return;
    boardUI->addChild(screen, 50, kScreenTag);
    screen->setFatherNode(boardUI);
}

void ChessBoard::handleTask() {
    if (!boardUI) return;
    TaskLayer* screen = TaskLayer::create();
    if (screen == nullptr) return;
    // routeBoardBackKey looks for this tag on the interface and leaves the back key without a
    // board action while the screen is up.
    boardUI->addChild(screen, 50, kScreenTag);
    screen->setFatherNode(boardUI);
    screen->setChessBoardLayer(this);
}

void ChessBoard::handleCharge() {
    if (!boardUI) return;
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* screen = ChargeLayer::node();
    if (screen == nullptr) return;
    boardUI->addChild(screen, 50, kScreenTag);
    screen->setFatherNode(boardUI);
}

void ChessBoard::handleRoleSkill() {
    RoleSkillLayer* screen = RoleSkillLayer::create();
    if (screen == nullptr) return;
    // Unlike the other screens this one hangs on the board itself, where the back key routing
    // looks for its tag.
    addChild(screen, 10, kSkillScreenTag);
    screen->setFatherNode(boardUI);
}

// --- spending and sound ---

bool ChessBoard::spendGold(int amount) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int balance = data->getGoldNum();
    if (balance < amount) {
        if (boardUI) boardUI->createWarning_DiaNotEnough(1);
        return false;
    }
    data->setGoldNum(balance - amount);
    if (boardUI) boardUI->refreshGoldNum();
    return true;
}

// Follows the same rule as spendGold, with warning kind 0 for diamonds instead of 1 for gold.
bool ChessBoard::spendDiamond(int amount) {
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (data->getDiaNum() < amount) {
        if (boardUI) boardUI->createWarning_DiaNotEnough(0);
        return false;
    }
    data->addDiaNum(-amount);
    if (boardUI) boardUI->refreshDiaNum();
    return true;
}

void ChessBoard::handleSound(engine::Node* node, bool on) {
    (void)node;
    isSound = on;
    GameTools::turnOnOffSound(on);
    // The mark shows that sound is off, so its visibility is the reverse of the flag. The lookup
    // may find nothing, and then only the setting changes.
    if (engine::Node* offMark = Utility::getNodeByTag(this, std::vector<int>{2, 16, 200, 1, 2, 1}, 0)) offMark->setVisible(!isSound);
}

void ChessBoard::refreshHeadInfo() {
    if (boardUI) boardUI->refreshRoleInfo(false);
}

// The control dice are the hero's item 0; without a hero the count is 0.
int ChessBoard::getCurControlDiceCount() const { return hero ? hero->getItemNum(0) : 0; }
