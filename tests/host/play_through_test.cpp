// The game played as a new player meets it, headless, with a fixed seed and clock and the loopback
// game server: the logo, the main menu and its server list, role creation, the main map's base
// tutorial followed step by step, the first level's board, dice rolls until a fight, the fight to
// its result screen, and the way back to the board; then the whole first board to its map result,
// and the town (a new hero with the tutorials skipped): a shop purchase, the diamond shop answered
// by the Java stand-in, a tavern task, the forge, the mercenary market, and the first level again
// to its lottery. Every scene change goes through the game's own loading hub. Each stage's screen
// is drawn by the software renderer into "play_through/" in the build folder.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "src/battle/battle_layer.h"
#include "src/battle/chess_board_result_layer.h"
#include "src/battle/map_result_layer.h"
#include "src/battle/settlement_layer.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/board/map_data.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/save/rq_user_default.h"
#include "src/screens/front/loading_layer.h"
#include "src/screens/front/play_fake_screen.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/hub_map_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/prompt_frame_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/buy_exp_layer.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/install_links.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/level_up_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/role_property.h"
#include "src/widgets/scroll_layer.h"
#include "tests/host/play_through_support.h"
#include "tests/java/test_java_vm.h"

namespace {

using front_test::screenOnStage;
using play_through::centreOf;
using play_through::BoardPlayThrough;

TEST_F(BoardPlayThrough, FromTheLogoThroughANewHeroTheBaseTutorialAndTheFirstBoardToAFightAndBack) {
    // The logo splash once it has faded in, then the main menu.
    server->setServerTime(play_through::fixedClock().seconds);
    harness->runScene(PlayFakeScreen::scene());
    harness->advance(2.0f);
    ASSERT_NE(screenOnStage<PlayFakeScreen>(), nullptr);
    screenshot("logo");
    MainMenuLayer* menu = until<MainMenuLayer>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getChildren().empty());
    harness->advance(0.1f);
    screenshot("main_menu");

    // The menu lists the servers of the loopback server's reply, as the loading hub stored them.
    ASSERT_EQ(menu->getServers().size(), 1u);
    EXPECT_EQ(menu->getServers()[0].name, "Loopback");
    EXPECT_EQ(menu->getServers()[0].url, server->address()) << "the listed host with the game's path";
    EXPECT_EQ(menu->getServers()[0].status, 1);
    EXPECT_EQ(serverRecord().getIntegerForKey("server_count"), 1);
    EXPECT_EQ(serverRecord().getStringForKey("server_0_url"), server->address());
    ASSERT_NE(menu->getServerList(), nullptr);
    EXPECT_NE(menu->getServerList()->getSubNodeByIndex(0), nullptr) << "the server's panel";
    EXPECT_EQ(menu->getServerList()->getSubNodeByIndex(1), nullptr) << "one panel a server";

    // A new game on a device new to the tutorials: role creation, a hero of the first profession,
    // and the main map, which starts the base tutorial at once (no story pictures come between).
    const auto shot = [this](const char* stage) { screenshot(stage); };
    MainMapLayer* hub = createHero(shot, false);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getChildByTag(ConfirmLayer::kTag), nullptr) << "no offer to skip a tutorial never finished";
    EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), 0);
    screenshot("main_map");
    // The loading hub's refresh on the way took its success path: the server's day is the save's.
    std::vector<std::string> commands;
    for (const rqtest::ReceivedRequest& request : server->requests()) commands.push_back(request.command);
    EXPECT_EQ(commands, (std::vector<std::string>{"Server", "GetTime"})) << "a hero not yet registered";
    EXPECT_EQ(RQUserDefault::getIntegerForKey("lastDay"), play_through::fixedClock().seconds / 86400);

    // The base tutorial followed as a player, its arena fight included, to the first level's
    // prompt frame on the main map.
    std::vector<int> records;
    PromptFrameLayer* frame = followBaseTutorial(records, shot);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(records, (std::vector<int>{0, 5, 1, 2, 3, 4, -1}));
    hub = screenOnStage<MainMapLayer>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getChildByTag(MainMapLayer::kPopupTag), frame);
    EXPECT_EQ(frame->getFrameTag(), 21) << "the first level's prompt";
    EXPECT_EQ(RQDataBase::sharedDataBase()->getTeachRecord(), -1);
    EXPECT_FALSE(isTeachStatus);
    EXPECT_TRUE(serverRecord().getBoolForKey("isCompleteBaseTeach"));
    RQHero* hero = RQDataBase::sharedDataBase()->getHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getProfession(), 0);
    EXPECT_NE(hero->getEquipmentList()[2], nullptr) << "the shop's armour is worn";
    EXPECT_NE(hero->getSkillTypeList()[1], -1) << "a skill in the first battle slot";
    EXPECT_EQ(hero->getLevel(), 3) << "the tutorial's 15 experience: two levels";
    harness->advance(0.5f);
    screenshot("tutorial_end");

    // The prompt frame's enter button and the board.
    ChessBoard* board = enterFrom(frame);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(MainMapLayer::getEnterLevel(), 1);
    ASSERT_NE(board->boardUI, nullptr);
    ASSERT_NE(board->mapLayer, nullptr);
    harness->advance(0.5f);
    screenshot("board");
    ASSERT_NE(board->mapData, nullptr);
    const std::string start = GameTools::pointToString(board->mapData->curPoint);

    // Dice until the way meets an enemy: the loading hub brings up the fight.
    BattleLayer* battle = rollUntilAFight();
    ASSERT_NE(battle, nullptr) << "no fight after " << rolls << " rolls";
    EXPECT_GE(rolls, 1);
    ASSERT_NE(battle->getRootNode(), nullptr);
    ASSERT_NE(battle->getHeroRole(), nullptr);
    ASSERT_NE(battle->getEnemyRole(), nullptr);
    const std::string foughtAt = RQUserDefault::getStringForKey("curPos");
    const int levelBefore = RQDataBase::sharedDataBase()->getHero()->getLevel();
    const int goldBefore = RQDataBase::sharedDataBase()->getGoldNum();
    EXPECT_NE(foughtAt, start) << "the token moved on before it met the enemy";

    // The fight plays to its result screen.
    ChessBoardResultLayer* result = fightToItsResult(battle);
    ASSERT_NE(result, nullptr) << "the fight did not end";
    EXPECT_TRUE(battle->isPlaybackFinished);
    const bool won = battle->bolWin;
    EXPECT_EQ(result->getWin(), won);
    harness->advance(0.5f);  // the pop-in
    screenshot("fight_result");

    // Confirm: back on the board where the fight began (the battle's layer goes with its scene).
    // The fight's experience may raise the new hero's level: each level's panel is confirmed on the
    // way back.
    const int levelUps = confirmFightResult(result);
    EXPECT_EQ(RQDataBase::sharedDataBase()->getHero()->getLevel(), levelBefore + levelUps) << "a panel a level";
    if (won) {
        EXPECT_GT(RQDataBase::sharedDataBase()->getGoldNum(), goldBefore) << "the won fight's gold";
    } else {
        EXPECT_EQ(RQDataBase::sharedDataBase()->getGoldNum(), goldBefore);
    }
    ChessBoard* again = until<ChessBoard>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(screenOnStage<BattleLayer>(), nullptr);
    ASSERT_NE(again->boardUI, nullptr);
    EXPECT_EQ(ChessBoard::readCurMapLevel(), 1);
    screenshot("board_after_the_fight");
    ASSERT_NE(again->mapData, nullptr);
    EXPECT_EQ(GameTools::pointToString(again->mapData->curPoint), foughtAt) << "the board goes on where the fight was";
}

// The town's screens reached from the main map as a player reaches them: the buildings of the
// land map and the head-up buttons, each screen's buttons by their touch rectangles.
class TownPlayThrough : public BoardPlayThrough {
protected:
    static constexpr int kShop = 11;
    static constexpr int kTavern = 10;
    static constexpr int kForge = 12;
    static constexpr int kMarket = 9;
    static constexpr int kDiamondShopButton = 1;
    static constexpr int kAcceptRect = 12;     // the tavern's accept or give-up button
    static constexpr int kReinforceRect = 11;  // on the forge's list page
    static constexpr int kCloseRect = 10;      // the close button of most town screens
    static constexpr int kMarketCloseRect = 0;

    void TearDown() override {
        ChargeLayer::resetPurchaseFlags();
        MapShopLayer::resetData();
        BoardPlayThrough::TearDown();
    }

    static RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    static RQHero* hero() { return data()->getHero(); }

    // The notice box the main map shows on its return, closed by its button.
    void closeNotice(MainMapLayer* hub) {
        auto* box = dynamic_cast<RQNoticePanel*>(hub->getChildByTag(RQNoticePanel::kTag));
        if (box == nullptr) return;
        engine::Node* confirm = harness->findByTagPath("1,1", box);
        ASSERT_NE(confirm, nullptr);
        harness->tap(centreOf(confirm));
        harness->advance(0.5f);
        EXPECT_EQ(hub->getChildByTag(RQNoticePanel::kTag), nullptr);
    }
    // A building of the land map (its rectangle is on the map picture), and the screen it opens.
    bool tapBuilding(MainMapLayer* hub, int tag) {
        auto* land = dynamic_cast<HubMapLayer*>(hub->getChildByTag(MainMapLayer::kMapLayerTag));
        if (land == nullptr) return false;
        const bool tapped = tapRect(land->getTouchRects(), tag, hub->getMapSprite()->getPosition());
        harness->advance(0.5f);
        return tapped;
    }
    // The screen's close button; the hub has no popup left.
    void closeByRect(const TouchRectList& rects, MainMapLayer* hub, int close = kCloseRect) {
        ASSERT_TRUE(tapRect(rects, close));
        harness->advance(1.0f);
        EXPECT_FALSE(hub->hasPopup());
    }
    // The forge from its building. The first tap after it opened plays its opening on the map
    // instead; the forge then takes a second tap.
    MapForgeLayer* openForge(MainMapLayer* hub) {
        for (int tap = 0; tap < 2; ++tap) {
            if (!tapBuilding(hub, kForge)) return nullptr;
            if (auto* forge = dynamic_cast<MapForgeLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag))) {
                harness->advance(0.5f);
                return forge;
            }
            stepUntil([&] { return !hub->getIsUnlocking(); });
            harness->advance(1.0f);
            closeNotice(hub);
        }
        ADD_FAILURE() << "no forge";
        return nullptr;
    }
    // Taps the node at the tag path below root.
    void tapPath(engine::Node* root, const char* path) {
        engine::Node* node = harness->findByTagPath(path, root);
        ASSERT_NE(node, nullptr) << path;
        harness->tap(centreOf(node));
        harness->advance(0.5f);
    }
    // Taps the box's area of that tag (0 its confirm).
    void tapArea(ConfirmLayer* box, int tag) {
        for (const widgets::TouchArea& area : box->getTouchAreas()) {
            if (area.tag != tag) continue;
            harness->tap({area.rect.getMidX(), area.rect.getMidY()});
            harness->advance(0.5f);
            return;
        }
        ADD_FAILURE() << "no area " << tag;
    }
    // The unsold piece of the list with the lowest gold price.
    static RQEquipListItem* cheapestOffer(RQListWidget* list) {
        RQEquipListItem* cheapest = nullptr;
        for (int i = 0; list != nullptr && i < list->getListSize(); ++i) {
            auto* cell = dynamic_cast<RQEquipListItem*>(list->getListItem(i));
            if (cell == nullptr || cell->getEquipment()->sold) continue;
            if (cheapest == nullptr || cell->getEquipment()->goldPrice < cheapest->getEquipment()->goldPrice) cheapest = cell;
        }
        return cheapest;
    }
};

TEST_F(TownPlayThrough, TheFirstBoardToItsMapResultAndTheTown) {
    harness->runScene(PlayFakeScreen::scene());
    ASSERT_NE(until<MainMenuLayer>(), nullptr);
    harness->advance(0.1f);
    MainMapLayer* hub = createHeroAndSkipTutorials({}, true);
    ASSERT_NE(hub, nullptr);
    ChessBoard* board = enterFirstLevel(hub);
    ASSERT_NE(board, nullptr);

    // Every turn and fight of the first level, to its map result.
    MapResultLayer* end = playToTheMapResult();
    ASSERT_NE(end, nullptr) << "no map result after " << rolls << " rolls and " << fights << " fights";
    EXPECT_GE(fights, 1);
    harness->advance(0.5f);  // the pop-in
    screenshot("map_result");
    ASSERT_NE(end->getTitleLabel(), nullptr);
    const bool won = end->getWin();
    EXPECT_EQ(won, wonFights == fights) << wonFights << " of " << fights << " fights won";
    EXPECT_EQ(end->getChildByTag(MapResultLayer::kTipTag) != nullptr, !won) << "the loss tip";
    engine::Node* confirm = end->getChildByTag(MapResultLayer::kConfirmTag);
    ASSERT_NE(confirm, nullptr);
    harness->tap(centreOf(confirm));

    // Back to the main map (past a won level's box lottery), the next level open after a win.
    hub = leaveTheBoard();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(screenOnStage<ChessBoard>(), nullptr);
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), won ? 2 : 1);
    EXPECT_FALSE(ChessBoard::readGaming());
    harness->advance(1.0f);
    screenshot("main_map_after_the_board");
    closeNotice(hub);

    // The shop: the cheapest plain piece tapped, the buy button of its panel, the piece in the bag.
    ASSERT_TRUE(tapBuilding(hub, kShop));
    auto* shop = dynamic_cast<MapShopLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(shop, nullptr);
    harness->advance(0.5f);
    screenshot("shop");
    RQEquipListItem* offer = cheapestOffer(MapShopLayer::getWidget(1));
    ASSERT_NE(offer, nullptr);
    RQEquipment* bought = offer->getEquipment();
    const int gold = data()->getGoldNum();
    ASSERT_GE(gold, bought->goldPrice) << "the fights' gold buys the cheapest piece";
    const std::size_t bag = hero()->getStorage().size();
    harness->tap(centreOf(offer->getIconSprite()));
    harness->advance(0.5f);
    auto* panel = dynamic_cast<RQEquipInforPanel*>(shop->getChildByTag(RQEquipInforPanel::kTag));
    ASSERT_NE(panel, nullptr) << "the piece's panel";
    screenshot("shop_piece");
    harness->tap(centreOf(panel->getButton1()));
    harness->advance(0.5f);
    EXPECT_TRUE(bought->sold);
    EXPECT_EQ(data()->getGoldNum(), gold - bought->goldPrice);
    ASSERT_EQ(hero()->getStorage().size(), bag + 1);
    const int boughtId = bought->id;  // the offer goes with the shop; the bag holds its own piece
    EXPECT_EQ(hero()->getStorage().back()->id, boughtId);
    screenshot("shop_bought");
    closeByRect(shop->getTouchRects(), hub);

    // The diamond shop from the head-up bar: a product bought through the Java stand-in, which
    // answers on the next frames, then 100 of the diamonds exchanged for gold.
    ASSERT_NE(testEnv(), nullptr) << "the Java VM";
    installTownLinks();  // in place of the recorders the VM's start leaves
    setJavaProperty("dunevar.purchase", "succeed");
    ASSERT_TRUE(tapRect(hub->getUILayer()->getTouchRects(), kDiamondShopButton));
    auto* charge = dynamic_cast<ChargeLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(charge, nullptr);
    screenshot("diamond_shop");
    const int goldBefore = data()->getGoldNum();
    const ChargeLayer::Product product = ChargeLayer::product(3);
    tapPath(charge, "0,4,2");
    for (int f = 0; f < 12; ++f) {
        drainGLThreadQueue();
        harness->step();
    }
    EXPECT_EQ(data()->getDiaNum(), product.diamonds);
    EXPECT_FALSE(ChargeLayer::isBuyWaiting());
    auto* message = dynamic_cast<ConfirmLayer*>(harness->runningScene()->getChildByTag(AdrMiddle::kMessageBoxTag));
    ASSERT_NE(message, nullptr) << "the purchase's message";
    screenshot("diamond_shop_bought");
    tapArea(message, 0);
    EXPECT_EQ(harness->runningScene()->getChildByTag(AdrMiddle::kMessageBoxTag), nullptr);
    tapPath(charge, "0,7,2");
    EXPECT_EQ(data()->getDiaNum(), product.diamonds - 100);
    EXPECT_EQ(data()->getGoldNum(), goldBefore + 10000);
    tapPath(charge, "0,1,2");
    ASSERT_NE(charge->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    screenshot("diamond_shop_super_pack");
    tapPath(charge, (std::to_string(ChargeLayer::kSuperPackTag) + ",3").c_str());
    EXPECT_EQ(charge->getChildByTag(ChargeLayer::kSuperPackTag), nullptr);
    tapPath(charge, "0,0,42");
    auto* packs = dynamic_cast<BuyExpLayer*>(charge->getChildByTag(ChargeLayer::kExpPacksTag));
    ASSERT_NE(packs, nullptr);
    screenshot("exp_packs");
    tapPath(packs, "0,10,0");
    EXPECT_EQ(charge->getChildByTag(ChargeLayer::kExpPacksTag), nullptr);
    tapPath(charge, "0,9,0");
    harness->advance(1.0f);
    EXPECT_FALSE(hub->hasPopup());

    // The tavern, the forge and the market open with the later levels; no tap opens them sooner,
    // so the save has the sixth level played, and the main map comes back through the loading hub.
    ChessBoard::savePlayableMapLevel(6);
    ASSERT_TRUE(LoadingLayer::goTo(code(SceneCode::LandMainMap)));
    ASSERT_NE(until<LoadingLayer>(), nullptr);
    hub = until<MainMapLayer>(std::chrono::seconds(20));
    ASSERT_NE(hub, nullptr);
    harness->advance(1.0f);
    closeNotice(hub);
    ASSERT_TRUE(hub->isOpenTavern && hub->isOpenCast && hub->isOpenMercenary);

    // The tavern: the first task of the offer selected and accepted.
    ASSERT_TRUE(tapBuilding(hub, kTavern));
    auto* tavern = dynamic_cast<MapTavernTaskLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(tavern, nullptr);
    ASSERT_GE(tavern->shownRows(), 1);
    const std::size_t tasks = hero()->taskList.size();
    ASSERT_TRUE(tapRect(tavern->getTouchRects(), MapTavernTaskLayer::kFirstRowTouchTag));
    ASSERT_EQ(tavern->getSelectedIndex(), 0);
    RQTask* task = tavern->selectedTask();
    ASSERT_NE(task, nullptr);
    ASSERT_TRUE(tapRect(tavern->getTouchRects(), kAcceptRect));
    EXPECT_TRUE(task->accepted);
    ASSERT_EQ(hero()->taskList.size(), tasks + 1);
    EXPECT_EQ(hero()->taskList.back(), task);
    screenshot("tavern");
    closeByRect(tavern->getTouchRects(), hub);

    // The forge (its first tap opens the new forge on the map): the piece from the shop selected
    // and reinforced once, paid with diamonds since the hero has no scroll.
    MapForgeLayer* forge = openForge(hub);
    ASSERT_NE(forge, nullptr);
    RQListWidget* pieces = forge->getList();
    ASSERT_NE(pieces, nullptr);
    RQEquipListItem* sword = nullptr;
    for (int i = 0; i < pieces->getListSize() && sword == nullptr; ++i) {
        auto* cell = dynamic_cast<RQEquipListItem*>(pieces->getListItem(i));
        if (cell != nullptr && cell->getEquipment()->id == boughtId) sword = cell;
    }
    ASSERT_NE(sword, nullptr) << "the bought piece in the forge's list";
    RQEquipment* piece = sword->getEquipment();
    ASSERT_EQ(piece->upgradeLevel, 0);
    harness->tap(centreOf(sword->getIconSprite()));
    harness->advance(0.5f);
    ASSERT_EQ(pieces->getSelectItem(), sword);
    const int diamonds = data()->getDiaNum();
    ASSERT_TRUE(tapRect(forge->getTouchRects(), kReinforceRect));
    // The reinforce's description, then the diamond price it asks without a scroll.
    for (const char* box : {"the description", "the price"}) {
        auto* ask = dynamic_cast<ConfirmLayer*>(forge->getChildByTag(ConfirmLayer::kTag));
        ASSERT_NE(ask, nullptr) << box;
        if (std::string(box) == "the price") screenshot("forge_price");
        tapArea(ask, 0);
    }
    EXPECT_TRUE(forge->isPaidWithDiamonds());
    EXPECT_LT(data()->getDiaNum(), diamonds);
    harness->advance(2.5f);  // the hammer's strike
    EXPECT_FALSE(forge->isEffectRunning());
    EXPECT_EQ(piece->upgradeLevel, 1) << "the first level never fails";
    screenshot("forge");
    closeByRect(forge->getTouchRects(), hub);

    // The mercenary market: the first offer's sheet, its hire button, the mercenary in the team's
    // list and its price paid.
    ASSERT_TRUE(tapBuilding(hub, kMarket));
    auto* market = dynamic_cast<MapMercenaryMarketLayer*>(hub->getChildByTag(MainMapLayer::kPopupTag));
    ASSERT_NE(market, nullptr);
    screenshot("market");
    RQMercenaryListItem* first = market->getOfferCell(0);
    ASSERT_NE(first, nullptr);
    RQHero* mercenary = first->getHero();
    ASSERT_NE(mercenary, nullptr);
    const engine::RefPtr<RQHero> hired(mercenary);
    const int price = mercenary->getGold();
    const int goldNow = data()->getGoldNum();
    ASSERT_GE(goldNow, price);
    const std::size_t mercenaries = hero()->getMercenaryList().size();
    harness->tap(market->convertToWorldSpace(first->getPosition()));
    harness->advance(0.5f);
    RQRoleProperty* sheet = nullptr;
    for (engine::Node* child : market->getChildren()) {
        if (auto* found = dynamic_cast<RQRoleProperty*>(child)) sheet = found;
    }
    ASSERT_NE(sheet, nullptr) << "the offer's sheet";
    ASSERT_NE(sheet->getActionButton(), nullptr);
    screenshot("market_sheet");
    harness->tap(centreOf(sheet->getActionButton()));
    harness->advance(0.5f);
    if (auto* ask = dynamic_cast<ConfirmLayer*>(market->getChildByTag(ConfirmLayer::kTag))) tapArea(ask, 0);
    EXPECT_EQ(data()->getGoldNum(), goldNow - price);
    ASSERT_EQ(hero()->getMercenaryList().size(), mercenaries + 1);
    EXPECT_EQ(hero()->getMercenaryList().back(), mercenary);
    EXPECT_EQ(first->getHero(), nullptr) << "the hired offer leaves the market";
    screenshot("market_hired");
    closeByRect(market->getTouchRects(), hub, kMarketCloseRect);

    // The lottery: the town has none of its own, so the first level is played again with the
    // reinforced piece; its lotteries (a won level's box lottery at its end) are played.
    ASSERT_NE(enterFirstLevel(hub), nullptr);
    fights = wonFights = 0;
    end = playToTheMapResult();
    ASSERT_NE(end, nullptr) << "no map result on the second run";
    harness->advance(0.5f);
    screenshot("map_result_again");
    const bool wonAgain = end->getWin();
    harness->tap(centreOf(end->getChildByTag(MapResultLayer::kConfirmTag)));
    hub = leaveTheBoard();
    ASSERT_NE(hub, nullptr);
    EXPECT_GE(lotteries, 1);
    EXPECT_EQ(ChessBoard::readPlayableMapLevel(), 6) << (wonAgain ? "won" : "lost") << ": no level lost";
    harness->advance(1.0f);
    screenshot("main_map_after_the_town");
}

}  // namespace
