#pragma once

// The gallery's bed: the play-through's bed (the launch's window settings, the loopback game
// server, the software renderer) with a hero in the state that fills a screen most: the longest
// name a player may type, the top level, a full bag, every item, and the largest money figures.
// shoot<T>("name") asserts that a T is on the stage, draws the stage into "gallery/" in the build
// folder and passes it through the layout check; the gallery's scan test reads those calls to
// know which screens are covered.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hub/main_map_layer.h"
#include "tests/host/play_through_support.h"
#include "tests/host/screen_layout_check.h"

namespace gallery {

inline constexpr const char* kLongName = "Maximilianus";  // twelve characters, the most a name may have
inline constexpr int kBagPieces = 40;                    // the bag's limit as the hero screen shows it
inline constexpr int kGold = 9999999;
inline constexpr int kDiamonds = 99999;

// The first node of dynamic type T below `root` (depth first), or null.
template <class T>
T* findBelow(engine::Node* root) {
    if (root == nullptr) return nullptr;
    if (T* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findBelow<T>(child)) return found;
    }
    return nullptr;
}

template <class T>
T* onStage() {
    return findBelow<T>(engine::Director::shared()->getRunningScene());
}

// What the layout check finds on a gallery picture that is not mended yet: the picture (a prefix of
// its name), a piece of the finding's line, and why it stays. The picture named exactly must still
// show it, so a mended one is taken off.
struct OpenFinding {
    std::string shot;
    std::string part;
    const char* reason;
};

inline const std::vector<OpenFinding>& openFindings() {
    static const std::vector<OpenFinding> list = {
        {"arena_records", "Layer#2/Sprite#0 at (210,70 780x460)", "the records page's frame is wider than the page's place right of the player panel"},
        {"arena_records", "Layer#2/RQListWidget#-1 at (210,70 768x420)", "the records list is as wide as that frame"},
        {"arena_rankings", "/Layer#-1/LabelTTF#103 \"Lv.", "the row's fixed columns put the level tag at x 135, inside the name plate that starts at x 95: the rank list's columns are not yet read right"},
        {"top_list", "/Layer#-1/LabelTTF#103 \"Lv.", "the row's fixed columns put the level tag at x 135, inside the name plate that starts at x 95: the rank list's columns are not yet read right"},
        {"skill_help", "RQSkillHelpPanel#10088/RQLabelPanel#-1/LabelTTF#-1", "the help text is placed for a frame larger than ours and runs past the window's top"},
        {"top_list", "Layer#3/Sprite#0/LabelTTF#2 \"Top List \"", "the top list's title stands above its frame"},
        {"arena_rankings", "Layer#3/Sprite#0/LabelTTF#2 \"Top List \"", "the rankings' title stands above its frame"},
        {"top_list", "[Scene#-1/MainMapLayer#-1/MapTopLayer#2500/Layer#3/Sprite#0/Sprite#39/LabelTTF#1 \"My level\"]", "the top list's own-level line runs over the hub's experience figure beside it"},
        {"top_list", "Sprite#185/LabelTTF#1 \"Points\"", "the points caption lies under a picture of its own panel (the tab captions under the names, seen by hand)"},
        {"arena_confirm", "[Scene#-1/ArenaLayer#-1/RQGenralConfirmLayer#10086/Layer#-1/LabelTTF#-1", "the arena's general confirm has no opaque body: the rivals' names run through its message"},
        {"vip", "/Sprite#9/Layer#99/LabelTTF#", "a card's days line stands below its card"},
        {"vip", "/Sprite#9/Layer#-1/RQLabelPanel#0/LabelTTF#", "a card's description runs below its card and into its price line"},
        {"vip", "LabelTTF#555 \"VIP Privileges\"", "the screen's title runs over the hub's gold figure"},
        {"vip_help", "VIPLayer#49/Sprite#50001/LabelTTF#", "the help box has no opaque body: the cards' words run through it"},
    };
    return list;
}

class GalleryTest : public play_through::PlayThroughTest {
protected:
    void SetUp() override {
        PlayThroughTest::SetUp();
        shotFolder = std::filesystem::path(RQ_ASSET_BUILD_DIR).parent_path() / "gallery";
        std::filesystem::create_directories(shotFolder);
    }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }

    // The player's hero at level 70 with the long name, a bag of 40 pieces of every quality and
    // type, 999 of every item, full stamina and the large money figures; past every tutorial, with
    // every feature of the main map opened once (its "New" badges gone).
    RQHero* richHero(int profession = 0) {
        RQDataBase* game = data();
        delete game->mainHero;
        game->mainHero = new RQHero(0, kLongName, profession, 70);
        RQHero* hero = game->mainHero;
        game->saveHeroName(kLongName);
        for (int k = 0; k < kBagPieces; ++k) {
            RQEquipment* piece = k % 5 == 4 ? game->creatSuitEquipmentWith(70, profession, k % 4, -1, true)
                                            : game->createEquipmentWith(k % 5, 70, k % 4);
            if (piece == nullptr) continue;
            hero->addEquipToStorage(piece, -1);
            piece->release();  // the hero holds it now
        }
        for (int id = 0; id < hero->getItemSize(); ++id) hero->addItem(id, 999);
        // Six mercenaries with twelve-letter names, the first two in the team.
        for (const char* name : {"Wolfgangerik", "Bartholomeus", "Konstantinos", "Theodoricus", "Leopoldinus", "Sigismundus"}) {
            RQHero* mercenary = game->getRandomHero(name, 70);
            if (mercenary == nullptr) continue;
            hero->addMercenary(mercenary);
            mercenary->release();  // the hero holds it now
        }
        const std::vector<RQHero*> mercenaries = hero->getMercenaryList();
        if (mercenaries.size() >= 2) {
            hero->setMember1({1, mercenaries[0]});
            hero->setMember2({2, mercenaries[1]});
        }
        hero->setGold(kGold);
        hero->setDiamond(kDiamonds);
        game->saveGoldNum(kGold);
        game->saveDiaNum(kDiamonds);
        game->savePhysical(400);
        game->setTeachRecord(-1);
        game->setFirstRewardhouse(false);
        for (auto seen : {&RQDataBase::setIsCheckVip, &RQDataBase::setIsCheckNotice, &RQDataBase::setIsCheckBBS,
                          &RQDataBase::setIsCheckShortCutBar, &RQDataBase::setIsCheckPhysical, &RQDataBase::setIsCheckCharge}) {
            (game->*seen)(true);
        }
        game->saveHero();
        return hero;
    }

    // The hero registered on the loopback server at the top grade, among rivals with long names,
    // as the arena, the VIP screen and the top list need; the hero's server id.
    int registerOnServer() {
        for (const char* rival : {"Wolfgangerik", "Bartholomeus", "Konstantinos"}) server->addPlayer(rival, json::Object(), 15, 88888);
        const int id = server->addPlayer(kLongName, json::Object(), 16, 99999);
        RQUserDefault::setIntegerForKey("user_id", id);
        return id;
    }

    // The main map of the mode for a save whose highest playable board is `playable`.
    MainMapLayer* openHub(int playable = 18, int mode = 0) {
        MainMapLayer::clearUnLockQueue();
        RQUserDefault::setStringForKey("unLock", "");
        ChessBoard::savePlayableMapLevel(playable);
        harness->runScene(MainMapLayer::scene(mode));
        harness->step();
        return front_test::screenOnStage<MainMapLayer>();
    }

    // The stage drawn as "name" once a T is on it, and what the layout check finds there that is
    // not an open finding below; the T, or null (a failure added) without one.
    template <class T>
    T* shoot(const std::string& name) {
        T* screen = onStage<T>();
        EXPECT_NE(screen, nullptr) << name << ": no " << typeid(T).name() << " on the stage";
        drawStage(name);
        failOnDamagedDataBox(name);
        std::vector<bool> met(openFindings().size(), false);
        for (const std::string& line : screen_layout::findingsOnStage(shots.get(), {960, 640})) {
            bool open = false;
            for (std::size_t k = 0; k < openFindings().size(); ++k) {
                const OpenFinding& finding = openFindings()[k];
                if (name.rfind(finding.shot, 0) == 0 && line.find(finding.part) != std::string::npos) {
                    open = met[k] = true;
                }
            }
            if (!open) ADD_FAILURE() << "layout of " << name << ": " << line;
        }
        // An open finding that is mended leaves the list.
        for (std::size_t k = 0; k < openFindings().size(); ++k) {
            if (openFindings()[k].shot == name) {
                EXPECT_TRUE(met[k]) << name << " no longer shows " << openFindings()[k].part;
            }
        }
        return screen;
    }
};

}  // namespace gallery
