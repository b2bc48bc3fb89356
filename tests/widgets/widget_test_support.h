#pragma once

// The widgets' test bed: the headless engine on the shipped content pack, the whole game linked,
// the game data with a hero of our choosing, and a screen that records what the widgets ask of the
// shop and hero screens it stands in for.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/ref.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"
#include "src/widgets/hero_screen.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/shop_screen.h"
#include "src/widgets/widget_seams.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fresh_account.h"

namespace widget_test {

// A plain full-window container that is also the shop and the hero screen: it records what the
// cells and popups ask and otherwise does what the widgets do without such a screen.
class TestScreen : public engine::Layer, public ShopScreen, public HeroScreen {
public:
    static TestScreen* create() {
        auto* screen = new TestScreen();
        screen->autorelease();
        return screen;
    }
    float shopDiscount() override { return discount; }
    void setRefreshCardNum() override { ++refreshCardRedraws; }
    void refreshFatherMoney() override { ++moneyRefreshes; }
    void openDiamondShop() override { ++diamondShopsOpened; }
    void buyEquipment(RQListItem* cell) override {
        ++purchases;
        cell->getParentListWidget()->isBusy = false;
    }
    void handleBuyEquipment(engine::Node* popup) override {
        ++buyHandles;
        popup->removeFromParent();
    }
    void setIsShowPanel(bool shown) override { panelFlags.push_back(shown); }
    engine::Node* fatherNode() override { return father; }

    float discount = 1.0f;
    int refreshCardRedraws = 0, moneyRefreshes = 0, diamondShopsOpened = 0, purchases = 0, buyHandles = 0;
    std::vector<bool> panelFlags;
    engine::Node* father = nullptr;  // what the hero screen was opened from
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        rqtest::startFreshAccount();
        resetWidgetSeams();
        clearLinks();
        linkWholeGame();
        audio = new engine::RecordingAudioBackend();
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(audio));
        scene = engine::Scene::create();
        screen = TestScreen::create();
        scene->addChild(screen);
        harness->runScene(scene);
    }

    void TearDown() override {
        resetWidgetSeams();
        clearLinks();
        RQSpriteCache::purgesharedRQSpriteCache();
        harness.reset();
        rqtest::endFreshAccount();
    }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    // A new hero of the level as the player's hero (the game data owns it).
    RQHero* makeHero(int level, int profession = 0) {
        RQDataBase* game = data();
        game->deleteHero();
        game->mainHero = new RQHero(0, "Tester", profession, level);
        return game->mainHero;
    }

    // A piece built from the first equipment row, with the fields the widgets read set as given.
    // The caller holds the one reference (adopted by the RefPtr).
    engine::RefPtr<RQEquipment> makePiece(int level, int gold, int quality = 0, int type = 0, int suitId = -1) {
        engine::Dictionary* row = data()->equipmentTable->dictionaryForKey("0");
        EXPECT_NE(row, nullptr);
        auto* piece = new RQEquipment(row, 0, 0, 0);
        piece->level = level;
        piece->profession = -1;
        piece->goldPrice = gold;
        piece->quality = quality;
        piece->equipmentType = type;
        piece->suitId = suitId;
        return engine::adopt(piece);
    }

    // Centre of the node on screen (GL points).
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Rect rect = Utility::getNodeTouchRect(node);
        return {rect.getMidX(), rect.getMidY()};
    }
    int effectsPlayed(const std::string& path) const {
        int count = 0;
        for (const auto& call : audio->calls()) {
            if (call.action == "playEffect" && call.path.find(path) != std::string::npos) ++count;
        }
        return count;
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
    engine::Scene* scene = nullptr;
    TestScreen* screen = nullptr;
};

}  // namespace widget_test
