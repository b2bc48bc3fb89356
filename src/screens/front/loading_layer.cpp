/*
 * Carries a scene change from its code to the finished destination. scene() stores the code in the
 * static nextScene, init() sets up the display and the music by it, and run() waits, clears the
 * caches and calls actOnCode() once. That either fades to the destination directly or sends a
 * request through agent_, whose reply handlers go on from there. The layer holds one agent at a
 * time, so deleteAgent() has to come before each new request. Scenes are shown through fadeTo(),
 * which turns a null scene into a message box.
 */
#include "src/screens/front/loading_layer.h"

#include <memory>
#include <vector>

#include "engine/base/dictionary.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/transition_scene.h"
#include "engine/resources/plist_reader.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/hero.h"
#include "src/net/commands.h"
#include "src/net/net_agent.h"
#include "src/net/net_handlers.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/front/board_fight_plan.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/front_destinations.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/front/screen_factory.h"
#include "src/screens/front/show_cg_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/prompt_handler.h"

int LoadingLayer::nextScene = 0;

namespace {

constexpr char kTipFile[] = "loadtipword.plist";
bool skillIconsLoaded = false;

RQHero* playerHero() { return RQDataBase::sharedDataBase()->getHero(); }

}  // namespace

engine::Scene* LoadingLayer::scene(int code, RQHero* hero) {
    // Set before the layer is built, because init() and getTipWord() read it.
    nextScene = code;
    return sceneHolding(createScreen<LoadingLayer>([hero](LoadingLayer* layer) { layer->opponent_ = hero; }));
}

void LoadingLayer::fadeTo(engine::Scene* scene) {
    if (scene == nullptr) {
        offerTheWayBack();
        return;
    }
    engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, scene));
}

// Works without a loading layer of its own: it takes whatever scene is running and does nothing if
// there is none.
void LoadingLayer::offerTheWayBack() {
    engine::log("tobrenk the next screen could not be made; the way back to the main menu is offered");
    engine::Scene* stage = engine::Director::shared()->getRunningScene();
    if (stage == nullptr) return;
    // One box: a damaged file may already have said so.
    for (engine::Node* child : stage->getChildren()) {
        // The search covers the stage's children and their children, so a box placed on the stage
        // or directly on one of its layers is found, but not one nested deeper.
        if (dynamic_cast<ConfirmLayer*>(child)) return;
        for (engine::Node* inner : child->getChildren())
            if (dynamic_cast<ConfirmLayer*>(inner)) return;
    }
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
        Utility::getWordWithFile("customWord.plist", "record_error"), 500, 200, 1, nullptr,
        [] { fadeTo(LoadingLayer::scene(static_cast<int>(SceneCode::MainMenu), nullptr)); }, false,
        engine::TextAlignment::Center);
    // The high z order puts the box above the screen's own nodes.
    if (box) stage->addChild(box, 10000);
}

namespace {

LoadingLayer::SceneMaker sceneMaker = &LoadingLayer::scene;

}  // namespace

void LoadingLayer::setSceneMaker(SceneMaker maker) { sceneMaker = maker ? maker : &LoadingLayer::scene; }

// Unlike fadeTo(), a null scene brings up no box here: the running screen stays and the caller
// learns of it from the result.
bool LoadingLayer::goTo(int code, RQHero* hero) {
    engine::Scene* next = sceneMaker(code, hero);
    if (next == nullptr) {
        engine::log("tobrenk no scene for loading code %d; the screen stays", code);
        return false;
    }
    fadeTo(next);
    return true;
}

// The agent's handlers point at this layer, so the agent must not outlive it.
LoadingLayer::~LoadingLayer() { deleteAgent(); }

void LoadingLayer::deleteAgent() {
    delete agent_;
    // Cleared so that a second call, such as the destructor's, deletes null, which does nothing.
    agent_ = nullptr;
}

bool LoadingLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("g_iPlayVideoState = %d", g_iPlayVideoState);
    // While g_iPlayVideoState is not 0 the layer stays without picture and tip, and run() holds
    // back the scene change too.
    if (g_iPlayVideoState == 0) {
        const engine::Size size = engine::Director::shared()->getWinSizeInPixels();
        // A missing or damaged picture is logged by the engine; the screen works without it.
        if (engine::Sprite* picture = engine::Sprite::create("UIImages/loading.png")) {
            picture->setAnchorPoint({1, 0});
            picture->setPositionInPixels({size.width, 0});
            addChild(picture);
        }
        engine::LabelTTF* tip = GameTools::createWord(getTipWord(), custom_font_size[0], {237, 212, 136});
        tip->setAnchorPoint({0.5f, 0.5f});
        tip->setPositionInPixels({size.width / 2, size.height / 2 - 100});
        addChild(tip);
    }
    elapsed_ = 0;
    ticks_ = 0;
    schedule(&LoadingLayer::run);
    switch (static_cast<SceneCode>(nextScene)) {
    case SceneCode::RoleCreation:
    case SceneCode::ArenaFight:
    case SceneCode::TutorialArenaFight:
    case SceneCode::TowerNextFloor:
    case SceneCode::TowerReturn:
        break;  // these keep the music of the screen they come from
    default:
        GameTools::stopBgSound();
    }
    return true;
}

// Picks a random key of the tip file and looks up its text. A missing or empty file leaves the tip
// empty.
std::string LoadingLayer::getTipWord() {
    std::string tip;
    if (engine::Dictionary* words = engine::plist::dictionaryWithContentsOfFile(std::string(sPathWord) + kTipFile)) {
        const std::vector<std::string> keys = words->allKeys();
        if (!keys.empty()) {
            tip = Utility::getWordWithFile(kTipFile, keys[static_cast<std::size_t>(GameTools::getIntRandom(int(keys.size())))]);
        }
    }
    // Start-up has a fixed tip, which replaces the random one.
    if (nextScene == code(SceneCode::StartUp)) tip = Utility::getWordWithFile(kTipFile, "tip34");
    return tip;
}

// Called on each frame. At 60 frames a second about 60 calls only add up time; then the first
// counted tick clears the caches, the second does nothing, and the third acts on the code. As
// ticks_ keeps growing, the action happens once, even if a reply takes long to arrive.
void LoadingLayer::run(float dt) {
    elapsed_ += dt;
    if (elapsed_ <= 1.0f) return;
    // Time still adds up during the video, so the ticks can start as soon as the state returns to
    // 0.
    if (g_iPlayVideoState != 0) return;
    if (ticks_ == 0) {
        // Frames go before textures, since a cached frame can hold its texture and keep it from
        // counting as unused.
        engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
        engine::TextureCache::getInstance().removeUnusedTextures();
        engine::TextureCache::getInstance().dumpCachedTextureInfo();
    }
    if (ticks_ == 2) actOnCode();
    ++ticks_;
}

// Codes that need the server return after sending their request, leaving this screen up until a
// reply handler changes the scene. The others fade at once.
void LoadingLayer::actOnCode() {
    FrontDestinations& games = frontDestinations();
    switch (static_cast<SceneCode>(nextScene)) {
    case SceneCode::StoryPictures:
        fadeTo(ShowCGLayer::scene());
        return;
    case SceneCode::Arena:
        // The refresh is needed only when offline with a stored user id above 0; otherwise the
        // arena opens directly.
        if (isOffline) {
            deleteAgent();
            const int userId = RQUserDefault::sharedUserDefault()->getIntegerForKey("user_id");
            if (userId > 0) {
                sendRefresh(userId);
                return;
            }
        }
        fadeTo(ArenaLayer::scene());
        return;
    case SceneCode::RoleCreation:
        fadeTo(CreateRoleLayer::scene());
        return;
    case SceneCode::BoardFreshStart:
        fadeTo(games.boardWithLevel(MainMapLayer::getEnterLevel()));
        return;
    case SceneCode::BoardResume:
        fadeTo(games.boardResume());
        return;
    case SceneCode::LandMainMap:
        ishideEnemy = false;
        // Only a first connection asks the server before the land map opens.
        if (!RQDataBase::sharedDataBase()->getFirstConnect()) {
            fadeTo(MainMapLayer::scene(0));
            return;
        }
        deleteAgent();
        sendRefresh(RQUserDefault::sharedUserDefault()->getIntegerForKey("user_id"));
        return;
    case SceneCode::BoardFight:
        boardFight();
        return;
    case SceneCode::TutorialArenaFight: {
        // The battle takes over this first reference of the guard.
        RQHero* guard = new RQHero(0, "Arena guard", 0, 1);
        guard->setHp(100);
        guard->setCurrentHp(100);
        guard->setMinAttack(5);
        guard->setMaxAttack(12);
        guard->setImagePath("playGuard.png");
        fadeTo(games.battleWithRole(playerHero(), guard, true, kArenaFightBackground, true, true));
        return;
    }
    case SceneCode::ArenaFight:
        // The battle takes over a reference of the rival; the caller keeps its own.
        if (opponent_) opponent_->retain();
        fadeTo(games.battleWithRole(playerHero(), opponent_.get(), true, kArenaFightBackground, false, true));
        return;
    case SceneCode::StartUp:
        startUp();
        return;
    case SceneCode::MainMenu:
        fadeTo(MainMenuLayer::scene());
        return;
    // The four tower codes share one builder, which receives the code itself to tell them apart.
    case SceneCode::TowerEntry:
    case SceneCode::TowerNextFloor:
    case SceneCode::TowerReplay:
    case SceneCode::TowerReturn:
        fadeTo(games.towerDestination(nextScene));
        return;
    case SceneCode::SeaMainMap:
        fadeTo(MainMapLayer::scene(1));
        return;
    case SceneCode::NoDestination:
        break;
    }
}

// Gathers both sides of a board fight. The lists are local, and the battle only borrows the roles
// in them.
void LoadingLayer::boardFight() {
    FrontDestinations& games = frontDestinations();
    RQDataBase* data = RQDataBase::sharedDataBase();
    const int level = games.boardCurMapLevel();
    const int kind = games.boardFightEnemyType();
    std::vector<RQEnemy*> enemies;
    for (const int k : boardFightEnemyKinds(level, kind)) {
        // Levels count from 1 but the enemy lookup from 0, so level 3 asks for index 2. Kinds
        // without an enemy are left out.
        if (RQEnemy* enemy = data->getEnemyFrom(level - 1, k)) enemies.push_back(enemy);
    }
    std::vector<RQHero*> heroes;
    if (RQHero* hero = data->getHero()) {
        for (int i = 0; i < 3; ++i) {
            // Empty places in the team are skipped, so the list may hold fewer than three heroes.
            if (RQHero* member = hero->getTeamMember(i)) heroes.push_back(member);
        }
    }
    fadeTo(games.battleWithRoles(heroes, enemies, true, boardFightBackground(data->getMaxLevel(level)), 0));
}

// Puts the save in order before anything else: the old layout is migrated first, then the slot
// lists are repaired. After that it asks for the server list and loads the skill icons.
void LoadingLayer::startUp() {
    changeRecord();
    restoreRecord();
    deleteAgent();
    agent_ = new RQNet::NetAgent(new RQNet::GetServerCommand(), this, "");
    // The game counts as offline from the moment the request is made, until a reply says
    // otherwise.
    isOffline = true;
    // Both handlers are attached before start(), so that they are in place for whichever outcome
    // comes.
    agent_->addSuccessHandler(new PromptFunHandler<LoadingLayer>(this, &LoadingLayer::handleServerSResponse));
    agent_->setFailHandler(new PromptFunHandler<LoadingLayer>(this, &LoadingLayer::handleServerFResponse));
    agent_->start();
    // The icons are loaded once per process; a later start-up skips the loop.
    if (!skillIconsLoaded) {
        // Held for the whole process, so that later screens find the icons loaded.
        static std::vector<engine::RefPtr<engine::Texture2D>> skillIcons;
        for (int n = 1; n <= 40; ++n) {
            const std::string icon = name_families::kSkillIcon.name(n);
            // An icon that fails to load is skipped. The others are kept by a reference, so the
            // clean-up of unused textures in run() does not drop them.
            if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(icon)) {
                skillIcons.emplace_back(texture);
            }
        }
        skillIconsLoaded = true;
    }
    AdrMiddle::recordItem("login_1", 0);
}

// The caller must have called deleteAgent(), because agent_ is overwritten here. The arena passes
// only ids above 0, while the land map passes whatever is stored, so an id of 0 there asks just
// for the time.
void LoadingLayer::sendRefresh(int userId) {
    RQNet::Command* command = userId > 0 ? static_cast<RQNet::Command*>(new RQNet::RefreshCommand(userId))
                                         : static_cast<RQNet::Command*>(new RQNet::GetTimeCommand());
    agent_ = new RQNet::NetAgent(command, this, "");
    // The shared refresh handler is added ahead of the layer's own.
    agent_->addSuccessHandler(new RQRefreshChallengeHandler());
    agent_->addSuccessHandler(new PromptFunHandler<LoadingLayer>(this, &LoadingLayer::handleRefreshResponse));
    agent_->setFailHandler(new PromptFunHandler<LoadingLayer>(this, &LoadingLayer::handleRefreshFailResponse));
    agent_->start();
}

// Without a server list the game goes on offline, and the main menu opens all the same.
int LoadingLayer::handleServerFResponse(void* /*sender*/) {
    isOffline = true;
    fadeTo(MainMenuLayer::scene());
    return 0;
}

// nextScene still holds the code that caused the request, so it tells the arena from the land map,
// the other user of the refresh.
void LoadingLayer::replaceAfterRefresh() {
    fadeTo(nextScene == code(SceneCode::Arena) ? ArenaLayer::scene() : MainMapLayer::scene(0));
}
