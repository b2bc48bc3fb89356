// The game played on from the main map, headless, with a fixed seed and clock and the loopback game
// server: the hero screens, the arena with one challenge, the tower with one floor, a restart of
// the host that reads the save back and continues, and the way back to the main menu. Every scene
// change goes through the game's own loading hub. Each stage's screen is drawn into
// "play_through/later/" in the build folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_field.h"
#include "src/battle/tower_result_layer.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/arena/arena_common.h"
#include "src/screens/arena/arena_layer.h"
#include "src/screens/arena/arena_prompt_script_layer.h"
#include "src/screens/arena/arena_result_layer.h"
#include "src/screens/arena/rivals_tab.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/hero/transfer_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/hub/register_layer.h"
#include "src/screens/hub/shortcut_bar_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/tower/map_tower_entry_layer.h"
#include "src/screens/tower/map_tower_layer.h"
#include "src/screens/town/map_reward_house_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"
#include "tests/host/play_through_support.h"

namespace {

using front_test::screenOnStage;
using play_through::centreOf;
using play_through::centreOfRect;

// The shortcut bar's buttons (children of its panel's child 0).
constexpr int kArenaButton = 4;
constexpr int kMenuButton = 10;
constexpr int kTowerButton = 12;
// The arena screen's way back.
constexpr int kArenaBackArea = 6;
// The tower scene's areas: the free start's row, a floor's fight, leaving.
constexpr int kTowerFreeStartArea = 0;
constexpr int kTowerFightArea = 14;
constexpr int kTowerLeaveArea = 17;
constexpr int kRewardHouseCloseArea = 10;

class PlayThroughLaterTest : public play_through::PlayThroughTest {
protected:
    std::string shotSubfolder() const override { return "later"; }

    static RQDataBase* data() { return RQDataBase::sharedDataBase(); }

    template <class T>
    static T* childOf(engine::Node* parent, int tag) {
        return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
    }
    template <class T>
    static T* firstChildOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (T* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }
    // Frames until the fight shows its result popup of type T (it opens over the battle).
    template <class T>
    T* resultOf(BattleLayer* fight) {
        T* result = nullptr;
        for (int frame = 0; frame < 60 * 600 && result == nullptr; ++frame) {
            harness->step();
            result = firstChildOf<T>(fight);
        }
        return result;
    }
    // Taps the confirm button of the common confirm box.
    void confirmBox(ConfirmLayer* box) {
        ASSERT_NE(box, nullptr) << "no confirm box";
        harness->tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
    }
    // Runs frames until the arena shows a page and no request is under way.
    bool arenaSettles(ArenaLayer* arena) {
        return stepUntil([&] { return arena->getCurrentTab() != nullptr && arena->getAgent() == nullptr && !isConneting; });
    }

    ShortcutBarLayer* shortcutBar() const {
        return childOf<ShortcutBarLayer>(hub->getUILayer(), UILayer::kShortcutBarTag);
    }
    // The bar's button; a button below the window is brought up first by dragging the bar as far
    // as it goes.
    engine::Node* shortcutButton(int tag) {
        ShortcutBarLayer* bar = shortcutBar();
        engine::Node* button = bar ? harness->findByTagPath("0," + std::to_string(tag), bar->getPanel()) : nullptr;
        if (button != nullptr && centreOf(button).y < 0) harness->drag({910, 100}, {910, 605}, 5);
        return button;
    }

    // From the logo to the main map with a new hero, as the first play-through gets there.
    void newHeroOnTheMainMap() {
        harness->runScene(PlayFakeScreen::scene());
        ASSERT_NE(until<MainMenuLayer>(), nullptr);
        harness->advance(0.1f);
        hub = createHeroAndSkipTutorials({}, true);
        ASSERT_NE(hub, nullptr);
        harness->advance(0.5f);
        screenshot("main_map");
    }

    void heroScreens() {
        UILayer* ui = hub->getUILayer();
        ASSERT_NE(ui, nullptr);
        // The head picture: the hero information on its status tab.
        harness->tap(centreOfRect(ui->getTouchRects(), 0));
        harness->advance(0.5f);
        auto* info = childOf<RoleInfoLayer>(hub, MainMapLayer::kPopupTag);
        ASSERT_NE(info, nullptr) << "the head picture opened no hero information";
        EXPECT_EQ(info->getCurrentTab(), 0);
        ASSERT_NE(info->getStatusBagList(), nullptr);
        screenshot("hero_information");

        // The equipment tab: the whole bag and the items.
        harness->tap(centreOfRect(info->getTouchRects(), 2));
        harness->advance(0.5f);
        EXPECT_EQ(info->getCurrentTab(), 1);
        ASSERT_NE(info->getItemList(), nullptr);
        EXPECT_GT(info->getItemList()->getListSize(), 0) << "a new hero's items";
        screenshot("hero_equipment");

        // Its close button: the map again, without a popup.
        harness->tap(centreOfRect(info->getTouchRects(), 0));
        harness->advance(0.5f);
        EXPECT_FALSE(hub->hasPopup()) << "the equipment tab did not close";

        // The skill button of the hero frame: the skills, closed again.
        harness->tap(centreOfRect(ui->getTouchRects(), -2));
        harness->advance(0.5f);
        auto* skills = childOf<RoleSkillLayer>(hub, MainMapLayer::kPopupTag);
        ASSERT_NE(skills, nullptr) << "the skill button opened no skills";
        EXPECT_NE(skills->getSlotSprite(0), nullptr);
        screenshot("hero_skills");
        harness->tap(centreOfRect(skills->getTouchRects(), 0));
        harness->advance(0.5f);
        EXPECT_FALSE(hub->hasPopup()) << "the skills did not close";

        // The temple's class transfer, as its building opens it, closed by its back button.
        hub->handleTransfer();
        harness->advance(0.5f);
        auto* transfer = childOf<TransferLayer>(hub, MainMapLayer::kPopupTag);
        ASSERT_NE(transfer, nullptr) << "the temple opened no class transfer";
        screenshot("class_transfer");
        harness->tap(centreOfRect(transfer->getTouchRects(), 0));
        harness->advance(0.5f);
        EXPECT_FALSE(hub->hasPopup()) << "the class transfer did not close";
    }

    void arenaChallenge() {
        engine::Node* button = shortcutButton(kArenaButton);
        ASSERT_NE(button, nullptr);
        harness->tap(centreOf(button));
        harness->advance(0.5f);
        auto* frame = childOf<PromptFrameLayer>(hub, MainMapLayer::kPopupTag);
        ASSERT_NE(frame, nullptr) << "the arena button opened no prompt frame";
        screenshot("arena_prompt");
        engine::Node* enter = harness->findByTagPath("0,2", frame);
        ASSERT_NE(enter, nullptr);
        harness->tap(centreOf(enter));
        ArenaLayer* arena = until<ArenaLayer>();
        ASSERT_NE(arena, nullptr);

        // A new player has no server account: the arena asks for a name first, typed on the
        // keyboard the dialog opens and confirmed with its button.
        auto* name = firstChildOf<RegisterLayer>(arena);
        ASSERT_NE(name, nullptr) << "no name dialog for a player without an account";
        harness->advance(0.5f);
        for (const char* c : {"W", "a", "n", "d", "e", "r", "e", "r"}) engine::ImeDispatcher::shared().insertText(c);
        EXPECT_EQ(name->getText(), "Wanderer");
        screenshot("arena_name");
        const engine::Point origin = Utility::getabsolutePos(name);
        const engine::Rect confirm = name->getConfirmRect();
        harness->tap({origin.x + confirm.getMidX(), origin.y + confirm.getMidY()});
        ASSERT_TRUE(arenaSettles(arena));
        EXPECT_GE(RQUserDefault::getIntegerForKey("user_id"), 1) << "registered on the server";
        auto* rivals = dynamic_cast<RQArenaRivalsTab*>(arena->getCurrentTab());
        ASSERT_NE(rivals, nullptr) << "the arena opens on its rivals";
        harness->advance(0.5f);
        screenshot("arena");

        // The first rival: the versus panel, whose confirm starts the fight.
        harness->tap(centreOfRect(arena->getTouchRects(), RQArenaRivalsTab::kFirstSlotTag));
        harness->advance(0.3f);
        RQArenaPromptScriptLayer* versus = rivals->getVersusPanel();
        ASSERT_NE(versus, nullptr);
        ASSERT_NE(versus->getParent(), nullptr) << "the rival's tap opened no versus panel";
        EXPECT_FALSE(arena::textOf(rivals->getSelectedRival(), "name").empty());
        screenshot("arena_versus");
        const engine::Rect fight = versus->getConfirmRect();
        harness->tap(versus->convertToWorldSpace({fight.getMidX(), fight.getMidY()}));
        BattleLayer* battle = until<BattleLayer>();
        ASSERT_NE(battle, nullptr) << "the versus panel's confirm started no fight";
        ASSERT_NE(battle->getEnemyRole(), nullptr);
        const int goldBefore = data()->getGoldNum();

        // The fight plays to the arena's result popup, which settles it.
        auto* result = resultOf<ArenaResultLayer>(battle);
        ASSERT_NE(result, nullptr) << "the arena fight did not end";
        EXPECT_TRUE(result->isSettled());
        EXPECT_GT(result->getGoldReward(), 0);
        EXPECT_EQ(data()->getGoldNum(), goldBefore + result->getGoldReward());
        EXPECT_EQ(RQUserDefault::getIntegerForKey("chTime"), 1) << "one challenge of the day used";
        harness->advance(0.5f);
        screenshot("arena_result");

        // Its confirm: the arena again, the rival greyed after a win.
        const bool won = result->getWin();
        harness->tap(centreOf(result->getChildByTag(SettlementLayer::kConfirmButtonTag)));
        arena = until<ArenaLayer>();
        ASSERT_NE(arena, nullptr);
        ASSERT_TRUE(arenaSettles(arena));
        rivals = dynamic_cast<RQArenaRivalsTab*>(arena->getCurrentTab());
        ASSERT_NE(rivals, nullptr);
        EXPECT_EQ(rivals->isDefeated(0), won);
        harness->advance(0.5f);
        screenshot("arena_after_the_fight");

        // The tower opens to heroes above level 21, and the day's first entry costs 1200 gold:
        // the new hero is given both through the save API before the map is shown again.
        RQHero* hero = data()->getHero();
        hero->setLevel(22);
        hero->setExp(0);
        hero->isChanged = true;
        data()->saveHero();
        data()->saveGoldNum(data()->getGoldNum() + 1200);

        // Back: the main map, which shows the server's notice first now that the game is online.
        harness->tap(centreOfRect(arena->getTouchRects(), kArenaBackArea));
        hub = until<MainMapLayer>();
        ASSERT_NE(hub, nullptr) << "the arena's back led elsewhere";
        harness->advance(0.5f);
        auto* notice = childOf<RQNoticePanel>(hub, RQNoticePanel::kTag);
        ASSERT_NE(notice, nullptr);
        harness->tap(centreOf(harness->findByTagPath("1,1", notice)));
        harness->advance(0.3f);
        EXPECT_EQ(hub->getChildByTag(RQNoticePanel::kTag), nullptr);
        screenshot("main_map_after_the_arena");
    }

    // The keeper's picture stands below the band along the frame's top, its head clear of it.
    static void expectKeeperUnderTheHeader(MapTowerLayer* tower, const std::string& stage) {
        engine::Node* frame = tower->getChildByTag(MapTowerLayer::kFrameTag);
        ASSERT_NE(frame, nullptr) << stage;
        const auto rectOf = [](const engine::Node* node) {
            return node->nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, node->getContentSize()));
        };
        engine::Node* keeper = nullptr;
        float top = -1e9f;
        for (engine::Node* child : frame->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite == nullptr || !sprite->isVisible()) continue;
            const std::string key = sprite->getTexture() ? engine::TextureCache::getInstance().keyForTexture(sprite->getTexture()) : "";
            if (key.find("long-npc.png") != std::string::npos) keeper = sprite;
            else top = std::max(top, rectOf(sprite).getMaxY());
        }
        ASSERT_NE(keeper, nullptr) << stage << ": no keeper";
        float headerBottom = top;  // the lowest lower edge of the pieces along the frame's top
        for (engine::Node* child : frame->getChildren()) {
            if (child == keeper || dynamic_cast<engine::Sprite*>(child) == nullptr || !child->isVisible()) continue;
            const engine::Rect r = rectOf(child);
            if (r.getMaxY() >= top - 0.5f) headerBottom = std::min(headerBottom, r.getMinY());
        }
        EXPECT_LE(rectOf(keeper).getMaxY(), headerBottom - 2)
            << stage << ": the keeper reaches y " << rectOf(keeper).getMaxY() << ", into the frame's top band from y " << headerBottom;
    }

    void towerFloor() {
        ASSERT_TRUE(hub->isOpenTower);
        engine::Node* button = shortcutButton(kTowerButton);
        ASSERT_NE(button, nullptr);
        ASSERT_GT(centreOf(button).y, 0) << "the bar did not scroll";
        harness->tap(centreOf(button));
        harness->advance(0.5f);
        auto* entry = childOf<MapTowerEntryLayer>(hub, MainMapLayer::kPopupTag);
        ASSERT_NE(entry, nullptr) << "the tower button opened no tower entry";
        EXPECT_EQ(entry->getEntriesLeft(), 2);
        screenshot("tower_entry");

        // Enter: the price asked and paid from the gold, then the tower's start frame.
        harness->tap(centreOfRect(entry->getTouchRects(), 1));
        harness->advance(0.3f);
        const int goldBefore = data()->getGoldNum();
        confirmBox(childOf<ConfirmLayer>(entry, ConfirmLayer::kTag));
        MapTowerLayer* tower = until<MapTowerLayer>();
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(data()->getGoldNum(), goldBefore - 1200);
        EXPECT_EQ(MapTowerLayer::getTowerMode(), 0);
        harness->advance(0.5f);
        screenshot("tower_start");
        expectKeeperUnderTheHeader(tower, "tower_start");

        // The free start on the first floor, confirmed: the floor frame.
        harness->tap(centreOfRect(tower->getTouchRects(), kTowerFreeStartArea));
        harness->advance(0.3f);
        confirmBox(childOf<ConfirmLayer>(tower, ConfirmLayer::kTag));
        harness->advance(0.3f);
        EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
        screenshot("tower_floor");
        expectKeeperUnderTheHeader(tower, "tower_floor");

        // The floor's fight, played to its result.
        harness->tap(centreOfRect(tower->getTouchRects(), kTowerFightArea));
        BattleLayer* battle = until<BattleLayer>();
        ASSERT_NE(battle, nullptr) << "the floor's fight did not start";
        auto* result = resultOf<TowerResultLayer>(battle);
        ASSERT_NE(result, nullptr) << "the floor's fight did not end";
        EXPECT_TRUE(result->getWin()) << "a level 22 hero beats the first floor";
        EXPECT_EQ(data()->getTowerCurFloor(), 1);
        EXPECT_GT(result->getExpTotal(), 0);
        harness->advance(0.5f);
        screenshot("tower_fight_result");

        // Its confirm: the tower's frame for the next floor; leaving keeps the run for later.
        harness->tap(centreOf(result->getChildByTag(SettlementLayer::kConfirmButtonTag)));
        tower = until<MapTowerLayer>();
        ASSERT_NE(tower, nullptr) << "the floor's result led elsewhere";
        harness->advance(0.5f);
        EXPECT_EQ(MapTowerLayer::getTowerMode(), 1);
        EXPECT_EQ(MapTowerLayer::getFloorOnFrame(), 1);
        screenshot("tower_after_the_fight");
        harness->tap(centreOfRect(tower->getTouchRects(), kTowerLeaveArea));
        harness->advance(0.3f);
        confirmBox(childOf<ConfirmLayer>(tower, ConfirmLayer::kTag));
        hub = until<MainMapLayer>();
        ASSERT_NE(hub, nullptr) << "leaving the tower led elsewhere";
        EXPECT_TRUE(data()->getTowerContinueStatus()) << "the run waits for the next entry";
        harness->advance(0.5f);
        screenshot("main_map_after_the_tower");
    }

    // The host ends and starts again on the same folder: the logo, the menu offering to continue,
    // and the main map with the saved hero where it was.
    void restartAndContinue() {
        RQHero* hero = data()->getHero();
        ASSERT_NE(hero, nullptr);
        const std::string name = hero->getName();
        const int level = hero->getLevel();
        const int profession = hero->getProfession();
        const int exp = hero->getExp();
        const int gold = data()->getGoldNum();
        const int diamonds = data()->getDiaNum();
        const int playable = ChessBoard::readPlayableMapLevel();
        const int account = RQUserDefault::getIntegerForKey("user_id");
        const int floor = data()->getTowerCurFloor();
        ASSERT_NE(hub->getMapSprite(), nullptr);
        const engine::Point mapAt = hub->getMapSprite()->getPosition();
        const std::string folder = harness->writableFolder().string();

        play_through::restartTheHost(*harness, *server);
        hub = nullptr;
        harness->runScene(PlayFakeScreen::scene());
        ASSERT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
        MainMenuLayer* menu = until<MainMenuLayer>();
        ASSERT_NE(menu, nullptr);
        harness->advance(0.1f);
        EXPECT_TRUE(menu->hasRecord());
        auto* start = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(menu, "0,0,1", 0));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->getString(), Utility::getWordWithFile("customWord.plist", "continue"));
        screenshot("main_menu_after_the_restart");

        harness->tap({480, 130});  // continue
        hub = until<MainMapLayer>();
        ASSERT_NE(hub, nullptr);
        harness->advance(0.5f);
        EXPECT_EQ(harness->writableFolder().string(), folder);
        hero = data()->getHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getName(), name);
        EXPECT_EQ(hero->getLevel(), level);
        EXPECT_EQ(hero->getProfession(), profession);
        EXPECT_EQ(hero->getExp(), exp);
        EXPECT_EQ(data()->getGoldNum(), gold);
        EXPECT_EQ(data()->getDiaNum(), diamonds);
        EXPECT_EQ(ChessBoard::readPlayableMapLevel(), playable);
        EXPECT_EQ(RQUserDefault::getIntegerForKey("user_id"), account) << "the arena account";
        EXPECT_TRUE(data()->getTowerContinueStatus()) << "the open tower run";
        EXPECT_EQ(data()->getTowerCurFloor(), floor);
        EXPECT_EQ(data()->getTeachRecord(), -1) << "the skipped tutorials stay skipped";
        EXPECT_EQ(hub->getChildByTag(ConfirmLayer::kTag), nullptr) << "no second offer to skip the tutorials";
        ASSERT_NE(hub->getMapSprite(), nullptr);
        EXPECT_EQ(hub->getMapSprite()->getPosition(), mapAt);
        screenshot("main_map_after_the_restart");
        // The process's first visit of the map may open the day's login rewards: closed unpicked.
        if (auto* rewards = childOf<MapRewardHouseLayer>(hub, MainMapLayer::kPopupTag)) {
            harness->tap(centreOfRect(rewards->getTouchRects(), kRewardHouseCloseArea));
            harness->advance(0.5f);
            EXPECT_FALSE(hub->hasPopup()) << "the login rewards did not close";
        }
    }

    // The bar's menu button: the loading hub's way to the main menu (code 11), and the menu.
    void quitThroughTheMenu() {
        engine::Node* button = shortcutButton(kMenuButton);
        ASSERT_NE(button, nullptr);
        ASSERT_GT(centreOf(button).y, 0) << "the bar did not scroll";
        harness->tap(centreOf(button));
        ASSERT_NE(until<LoadingLayer>(), nullptr) << "the menu button went past the loading hub";
        EXPECT_EQ(LoadingLayer::nextScene, code(SceneCode::MainMenu));
        MainMenuLayer* menu = until<MainMenuLayer>();
        ASSERT_NE(menu, nullptr) << "the loading hub did not reach the menu";
        harness->advance(0.5f);
        EXPECT_EQ(screenOnStage<MainMapLayer>(), nullptr);
        EXPECT_TRUE(menu->hasRecord()) << "the game stays to be continued";
        screenshot("main_menu_at_the_end");
    }

    MainMapLayer* hub = nullptr;
};

TEST_F(PlayThroughLaterTest, TheHeroScreensTheArenaTheTowerARestartThatContinuesTheSaveAndTheWayBackToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(newHeroOnTheMainMap());
    ASSERT_NO_FATAL_FAILURE(heroScreens());
    ASSERT_NO_FATAL_FAILURE(arenaChallenge());
    ASSERT_NO_FATAL_FAILURE(towerFloor());
    ASSERT_NO_FATAL_FAILURE(restartAndContinue());
    ASSERT_NO_FATAL_FAILURE(quitThroughTheMenu());
}

}  // namespace
