// The battle as a screen: the factories that simulate a fight and put the layer in a scene, the
// frame-by-frame playback of the recording, the buttons and icon panels, and the way out to the
// result screen of the fight's kind.

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/scheduler.h"
#include "engine/director/touch.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/battle_role_node_view.h"
#include "src/battle/battle_scene_exits.h"
#include "src/battle/battle_scene_presentation.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/rq_battle_role.h"
#include "src/battle/tower_result_layer.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_particle_cache.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_result_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/tower/wordonly_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/skill_infor_panel.h"

namespace {

// The speed toggle recognises fast playback by comparing the scheduler's scale with this value
// exactly, so the same constant must be used for setting and for testing.
constexpr float kFastScale = 3.0f;
constexpr int kTowerFloors = 80;
constexpr int kArenaWinTask = 15;
constexpr char kClick[] = "UI_click.wav";

engine::Scheduler* scheduler() { return engine::Director::shared()->getScheduler(); }

// The scene around a new layer; the layer is set up and simulated by run. Empty when init fails.
template <class Run>
engine::Scene* sceneAround(Run run) {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new BattleLayer();
    // Until autorelease below, nothing else owns the layer, so a failed init deletes it directly.
    // The caller then gets a scene without a layer, and run is never called.
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer);
    // Must come before run, which simulates the fight: the role views come from the presentation,
    // and a battle without one records the same but shows nothing.
    layer->useScenePresentation();
    run(*layer);
    return scene;
}

// Does nothing when the node is null, is not a sprite, or the image gives no texture, so callers
// may pass the result of a tag lookup unchecked.
void setTexture(engine::Node* node, const std::string& file) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (sprite && texture) sprite->setTexture(texture);
}

engine::Sprite* speedButton(const BattleLayer& layer) {
    engine::Sprite* root = layer.getRootNode();
    return root ? dynamic_cast<engine::Sprite*>(root->getChildByTag(BattleRoleNodeView::kSpeedButtonTag)) : nullptr;
}

// Return scene 3 is the tower, as in onUpdate's switch. The save data is asked only in that case.
bool towerAutoFightBought() {
    return BattleLayer::getIntRetrunScene() == 3 && RQDataBase::sharedDataBase()->getTowerIsBuyAutoFight();
}

// x and y are the lower left corner in pixels. The result is in points, the unit of the touch
// positions it is tested against.
engine::Rect pixelSquare(float x, float y, float size) {
    return GameTools::RQ_RECT_PIXELS_TO_POINTS({x, y, size, size});
}

}  // namespace

engine::Scene* BattleLayer::sceneWithRoles(const std::vector<RQHero*>& heroes, const std::vector<RQEnemy*>& enemies,
                                           bool showResult, int background, int returnScene) {
    // Before init: the layer's auto-fight button and the views' floor badge read it.
    s_returnScene = returnScene;
    // Capturing by reference works because sceneAround calls the function before it returns, while
    // the parameters still exist.
    return sceneAround([&](BattleLayer& layer) {
        RQParticleCache::enableCache(true);
        layer.setRoles(heroes, enemies);
        layer.showResult = showResult;
        layer.background = background;
        layer.layerFlag = false;
        layer.bolRecord = false;
        layer.battle(false);
        layer.handleData();
    });
}

// Takes over one reference to the rival but none to the hero. The return scene is fixed to 1, the
// arena.
engine::Scene* BattleLayer::sceneWithRole(RQHero* hero, RQHero* rival, bool showResult, int background, bool layerFlag,
                                          bool record) {
    s_returnScene = 1;
    engine::Scene* scene = sceneAround([&](BattleLayer& layer) {
        RQParticleCache::enableCache(!layerFlag);
        layer.setRoles({hero, rival}, {});
        layer.showResult = showResult;
        layer.background = background;
        layer.layerFlag = layerFlag;
        layer.bolRecord = record;
        layer.battle(hero, rival);
        // Marks the reference as handed to the battle. The capture is by reference, so the check
        // after sceneAround sees the null and does not release the rival a second time.
        rival = nullptr;
        layer.handleData();
    });
    // A failed init never reached the battle: the rival's reference is still ours to give back.
    if (rival) rival->release();
    return scene;
}

// Plays a stored recording: the outcome is passed in as win. One reference to each role is taken
// over, and each pointer is cleared after playVideo so that only a failed init releases them here.
engine::Scene* BattleLayer::sceneWithVideo(RQRole* hero, RQRole* enemy, const std::string& video, bool win,
                                           int returnScene, int background) {
    s_returnScene = returnScene;
    engine::Scene* scene = sceneAround([&](BattleLayer& layer) {
        RQParticleCache::enableCache(true);
        layer.layerFlag = false;
        layer.showResult = false;
        layer.background = background;
        layer.sVideo = video;
        layer.bolWin = win;
        s_playVideo = true;
        layer.playVideo(hero, enemy);
        hero = nullptr;
        enemy = nullptr;
    });
    if (hero) hero->release();
    if (enemy) enemy->release();
    return scene;
}

// scenePresentation_ owns the object and presentation_ only points at it. A second call keeps the
// existing object, so pointers to it stay valid.
void BattleLayer::useScenePresentation() {
    if (!scenePresentation_) scenePresentation_ = std::make_unique<BattleScenePresentation>();
    presentation_ = scenePresentation_.get();
}

void BattleLayer::showReplayButtons(bool shown) {
    if (replayButton_) replayButton_->setVisible(shown);
    if (confirmButton_) confirmButton_->setVisible(shown);
}

// The pictures are listed in team order, including the current member, because setWaitRole picks
// by index: with current 1 in a team of three, members 0 and 2 go to the waiting frames. A role
// without a node view is skipped.
void BattleLayer::setWaitRoleHead() {
    auto show = [](RQBattleRole* role, const std::vector<RQRole*>& team, int current) {
        auto* view = dynamic_cast<BattleRoleNodeView*>(role ? role->getView() : nullptr);
        if (!view) return;
        std::vector<std::string> pictures;
        for (RQRole* member : team) pictures.push_back(member->getImagePath());
        view->setWaitRole(pictures, current);
    };
    show(heroRole_.get(), heroTeam(), currentHero_);
    show(enemyRole_.get(), enemyTeam(), currentEnemy_);
}

void BattleLayer::onEnter() {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    // ccTouchBegan returns true on every path, so together with swallowing the layer keeps touches
    // from whatever lies behind it, even those that hit no button.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    engine::Layer::onEnter();
}

void BattleLayer::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void BattleLayer::onUpdate(float dt) {
    if (isPlaybackFinished) return;
    RQActionManage* manage = RQActionManage::sharedActionManage();
    // A non-zero result means that the recording is still running. The rest of this block only
    // keeps the icon panels in line with the members on screen.
    if (manage->runActionAni(dt) != 0) {
        const int running = manage->getRunningPos();
        const int next = replayPairingIndex + 1;
        // The index moves on once playback has passed a change step, not on reaching it. With
        // change steps 0, 12 and 30, step 0 refuses icon touches, steps 1 to 12 use pairing 0, and
        // step 13 moves to pairing 1. The index advances by at most one per frame.
        if (next < static_cast<int>(memberChangeSteps_.size()) && memberChangeSteps_[static_cast<std::size_t>(next)] < running) {
            replayPairingIndex = next;
        }
        const bool atFirstStep = replayPairingIndex < static_cast<int>(memberChangeSteps_.size()) &&
                                 memberChangeSteps_[static_cast<std::size_t>(replayPairingIndex)] == running;
        isIconTouchAllowed = !atFirstStep;
        return;
    }
    // In replay mode the layer stays and waits for the replay or confirm button. The finished flag
    // is left unset, so later frames still reach runActionAni and a restarted recording plays.
    if (isReplayMode) return;
    // The scheduler is shared by the whole game, so a fast scale would carry on into the next
    // screen. s_speedStatus is not touched, so the player's choice is kept.
    scheduler()->setTimeScale(1.0f);
    setTexture(speedButton(*this), "UIImages/speedup.png");
    // Set before leaving, so that further frames return at the top and the way out is taken once.
    isPlaybackFinished = true;
    if (!showResult) {
        enterMainMap();
        return;
    }
    switch (s_returnScene) {
        case 0: enterChessBoard(); break;
        case 1: enterArena(); break;
        case 3: enterTower(); break;
        default: break;
    }
}

// The music fade starts even when there is no screen to show. For the arena the screen gets an
// empty enemy list; otherwise it gets plain pointers to enemies that this layer holds.
void BattleLayer::showResultScreen(SettlementLayer* screen) {
    schedule(&BattleLayer::lowerBgSound, 0.1f);
    if (!screen) return;
    std::vector<RQEnemy*> enemies;
    if (s_returnScene != 1) {
        for (const auto& enemy : enemies_) enemies.push_back(enemy.get());
    }
    screen->setFightEnemy(enemies, this);
    addChild(screen, 50, kNoTag);
    screen->createUI(bolWin);
}

void BattleLayer::enterChessBoard() { showResultScreen(ChessBoardResultLayer::create()); }

void BattleLayer::enterArena() {
    RQUserDefault::SaveCounter batch;
    showResultScreen(ArenaResultLayer::create());
    if (bolWin) {
        if (RQHero* hero = RQDataBase::sharedDataBase()->getHero()) hero->handleTask(kArenaWinTask, 1);
    }
}

// A win has two shortcuts past the result screen: scene id 3, which menuCloseCallback stores for a
// win on the last floor, and auto-fight, which goes straight to the next floor. A win without
// either, and every loss, shows the result screen.
void BattleLayer::enterTower() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int sceneId = data->getTowerCurSceneId();
    if (bolWin && sceneId == 3) {
        BattleSceneExits::toLoadingHub(static_cast<int>(SceneCode::TowerReturn));
        return;
    }
    if (bolWin && MapTowerLayer::getIsAutoFight()) {
        {
            // The inner block ends the batch before the change of scene, so it covers just the
            // members' new values and the flag.
            RQUserDefault::SaveCounter batch;
            if (RQHero* hero = data->getHero()) {
                for (int i = 0; i < 3; ++i) {
                    RQHero* member = hero->getTeamMember(i);
                    if (!member) continue;
                    // The HP passed on is at least 1, even if the sum is not, so a fallen member
                    // can enter the next floor. SP has no such lower limit.
                    member->setCurrentHp(std::max(1, member->getCurrentHp() + member->getHp()));
                    member->setCurrentSp(member->getCurrentSp() + member->getSp());
                }
            }
            s_autoFightFlag = true;
        }
        BattleSceneExits::toLoadingHub(static_cast<int>(SceneCode::TowerNextFloor));
        return;
    }
    // A loss ends auto-fight. A win that gets here had it off already.
    if (!bolWin) MapTowerLayer::setIsAutoFight(false);
    showResultScreen(TowerResultLayer::create());
}

void BattleLayer::enterMainMap() { BattleSceneExits::replaceInFade(WordonlyLayer::scene(1, "You losed!!!You losed!!!")); }

void BattleLayer::lowerBgSound(float) {
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // Each call takes off 0.05. Scheduled every 0.1 s, a fade from full volume needs about 20
    // calls, or two seconds. The lower bound of 0 makes the test below certain to end it.
    const float volume = std::max(0.0f, audio.getBackgroundMusicVolume() - 0.05f);
    audio.setBackgroundMusicVolume(volume);
    if (volume > 0) return;
    GameTools::stopBgSound();
    unschedule(&BattleLayer::lowerBgSound);
    // The fade has left the music volume at zero, so the player's sound setting is applied again
    // once the music has stopped.
    GameTools::turnOnOffSound(isSound);
}

// The order of the tests is the priority. Speed and auto-fight come before the isIconTouchAllowed
// check and work at every step, while the replay and confirm buttons and the icon panels come
// after it.
bool BattleLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = engine::Director::shared()->convertToGL(touch->getLocationInView());
    engine::Sprite* speed = speedButton(*this);
    if (speed && Utility::getNodeTouchRect(speed).containsPoint(point)) {
        Utility::handleBtnCallBack(speed, this, &BattleLayer::menuPauseCallback, Utility::kKeepAnchor, kClick);
        return true;
    }
    if (towerAutoFightBought()) {
        auto* autoFight = dynamic_cast<engine::Sprite*>(rootNode_->getChildByTag(kAutoFightTag));
        if (autoFight && Utility::getNodeTouchRect(autoFight).containsPoint(point)) {
            Utility::handleBtnCallBack(autoFight, this, &BattleLayer::handleAutoFight, Utility::kKeepAnchor, kClick);
            return true;
        }
    }
    if (!isIconTouchAllowed) return true;
    if (isReplayMode) {
        if (replayButton_ && Utility::getNodeTouchRect(replayButton_).containsPoint(point)) {
            Utility::handleBtnCallBack(replayButton_, this, &BattleLayer::menuRestartCallback, Utility::kKeepAnchor, kClick);
            return true;
        }
        if (confirmButton_ && Utility::getNodeTouchRect(confirmButton_).containsPoint(point)) {
            Utility::handleBtnCallBack(confirmButton_, this, &BattleLayer::menuCloseCallback, Utility::kKeepAnchor, kClick);
            return true;
        }
    }
    tryIconTouch(point);
    return true;
}

void BattleLayer::tryIconTouch(engine::Point point) {
    // The pairing shown at this moment decides whose skills and equipment open. There may be no
    // pairing at this index, and then the touch does nothing.
    if (replayPairingIndex >= static_cast<int>(shownRoles_.size())) return;
    const auto& pairing = shownRoles_[static_cast<std::size_t>(replayPairingIndex)];
    const engine::Point root = rootNode_->getPositionInPixels();
    for (int side = 0; side < 2; ++side) {
        RQRole* role = side == 0 ? pairing.first.get() : pairing.second.get();
        if (!role) continue;
        for (int i = 0; i < 6; ++i) {
            // Three rows of two 71-pixel squares, with even places in the outer column and side 1
            // mirrored. Place 3 is the inner column of the second row: x is 91 on side 0 and 799
            // on side 1, and y is 405 - 71 = 334.
            const float x = side == 0 ? (i % 2 == 0 ? 20.0f : 91.0f) : (i % 2 == 0 ? 870.0f : 799.0f);
            const float y = 405.0f - static_cast<float>(i / 2) * 71.0f;
            if (!pixelSquare(root.x + x, root.y + y, 71).containsPoint(point)) continue;
            // Only as many icons as the role has skills: a touch on an empty place shows nothing.
            int found = -1;
            int count = 0;
            // Ids of -1 are gaps and do not use up a place. For the list -1, 5, -1, 8, place 0
            // finds 5, place 1 finds 8 and place 2 finds nothing.
            for (int id : role->getSkillTypeList()) {
                if (id == -1) continue;
                if (count++ == i) found = id;
            }
            if (found == -1) return;
            addChild(new RQSkillInforPanel(found), 104, kNoTag);
            return;
        }
        static constexpr float kEquipCentres[6][2] = {{74, 92}, {78, 232}, {129, 162}, {61, 162}, {142, 92}, {147, 232}};
        const std::vector<RQEquipment*> equipment = role->getEquipmentList();
        for (int slot = 0; slot < 6; ++slot) {
            const float cx = kEquipCentres[slot][0];
            // The first table value is the horizontal centre of a 64-pixel square on side 0. Side
            // 1 mirrors it across a width of 960: centre 74 gives a left edge of 42 on side 0 and
            // 928 - 74 = 854 on side 1, whose centre is 886.
            const float x = side == 0 ? root.x + cx - 32 : root.x + 928 - cx;
            if (!pixelSquare(x, root.y + kEquipCentres[slot][1] - 64, 64).containsPoint(point)) continue;
            // Tested before the slot's content, so an empty slot gives the same message as a
            // filled one and the touch does not reveal which slots the enemy uses.
            if (side == 1 && ishideEnemy) {
                const int width = iLanguage == 5 ? 550 : 500;
                if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                        Utility::getWordWithFile("ArenaWord.plist", "hideenemy"), width, 200, 1, this, [] {}, false,
                        engine::TextAlignment::Center)) {
                    addChild(box, 10000, kNoTag);
                }
                return;
            }
            // The list may be shorter than six or hold null for an empty slot; both end the touch
            // without a panel.
            if (slot >= static_cast<int>(equipment.size()) || !equipment[static_cast<std::size_t>(slot)]) return;
            auto* panel = new RQEquipInforPanel(equipment[static_cast<std::size_t>(slot)], 0, false);
            const engine::Size window = engine::Director::shared()->getWinSize();
            panel->setPosition({window.width / 2, window.height / 2 - GameTools::RQ_NUM_PIXELS_TO_POINTS(64)});
            addChild(panel, 104, kNoTag);
            return;
        }
    }
}

// The button's picture shows what the next touch will do, so it reads "normal" while playback is
// fast. s_speedStatus records the choice beside the scheduler's own scale, which is reset on the
// way out.
void BattleLayer::menuPauseCallback() {
    engine::Scheduler* clock = scheduler();
    if (clock->getTimeScale() == kFastScale) {
        clock->setTimeScale(1.0f);
        setTexture(speedButton(*this), "UIImages/speedup.png");
        s_speedStatus = false;
    } else {
        clock->setTimeScale(kFastScale);
        setTexture(speedButton(*this), "UIImages/speednormal.png");
        s_speedStatus = true;
    }
}

void BattleLayer::handleAutoFight() {
    MapTowerLayer::setIsAutoFight(!MapTowerLayer::getIsAutoFight());
    // As with the speed button, the picture offers the opposite of the current state: "off" while
    // auto-fight is on.
    setTexture(rootNode_->getChildByTag(kAutoFightTag),
               MapTowerLayer::getIsAutoFight() ? "UIImages/auto_off.png" : "UIImages/auto_on.png");
}

void BattleLayer::menuRestartCallback() {
    // The fade must stop first, or its next call would turn down the music started below and in
    // the end stop it.
    unschedule(&BattleLayer::lowerBgSound);
    GameTools::turnOnOffSound(isSound);
    GameTools::playBgSound(musicName);
    RQActionManage::sharedActionManage()->replay();
    // onUpdate only ever moves this index forward, so a replay has to set it back for the icons to
    // match the first pairing again.
    replayPairingIndex = 0;
}

void BattleLayer::menuCloseCallback() {
    scheduler()->setTimeScale(1.0f);
    SettlementLayer* screen = nullptr;
    switch (s_returnScene) {
        case 0: screen = ChessBoardResultLayer::create(); break;
        case 1: screen = ArenaResultLayer::create(); break;
        case 3: {
            RQDataBase* data = RQDataBase::sharedDataBase();
            // Stores 2 for a loss, 3 for a win on floor 80 or above, and 1 for any other win: a
            // win on floor 12 stores 1. It is saved before the result layer is created.
            data->saveTowerCurSceneId(!bolWin ? 2 : data->getTowerCurFloor() >= kTowerFloors ? 3 : 1);
            screen = TowerResultLayer::create();
            break;
        }
        default: return;
    }
    if (!screen) return;
    // The screen is never added to the scene, so this reference keeps it alive until the function
    // ends.
    engine::RefPtr<SettlementLayer> hold(screen);
    screen->setFightEnemy({}, this);
    // Straight on, as the shown screen's confirm would go: a pending level-up is not skipped.
    screen->continueWithoutShowing(bolWin);
}

void BattleLayer::keyBackClicked() {
    // The back key acts as the confirm button, but only in replay mode, outside the tutorial state
    // and with no blocking dialog open.
    if (isTeachStatus || !isReplayMode || getChildByTag(kBlockingDialogTag)) return;
    menuCloseCallback();
}
