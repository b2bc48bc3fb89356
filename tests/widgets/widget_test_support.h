#pragma once

// The widgets' test bed: the headless engine on the shipped content pack, the game data with a
// hero of our choosing, the sprite files through the presentation's cache, and link doubles that
// record what the widgets ask of the screens above them.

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
#include "src/core/display_links.h"
#include "src/core/game_tools_random.h"
#include "src/core/utility_nodes.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_data_links.h"
#include "src/widgets/core_display_links.h"
#include "src/widgets/widget_links.h"
#include "src/widgets/widget_screen_links.h"
#include "tests/support/engine_harness.h"

namespace widget_test {

// The core's sprite-file sprites through the scripted presentation's cache, as the game wires them.
inline void linkSpriteFiles() {
    DisplayLinks& links = displayLinks();
    links.spriteFileByName = [](const std::string& name) { return RQSpriteCache::sharedRQSpriteCache()->RQSpriteByName(name); };
    links.loadSpriteFile = [](const std::string& name) { return new RQSprite(name); };
    links.addSpriteFile = [](RQSprite* file, const std::string& name) {
        RQSpriteCache::sharedRQSpriteCache()->addRQSprite(file, name);
    };
    links.releaseSpriteFile = [](RQSprite* file) { file->release(); };
    links.createSpriteWithName = [](RQSprite* file, const std::string& name) { return file->createSpriteWithName(name); };
}

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<rqtest::EngineHarness>();
        harness->setAssetRoot(RQ_ASSET_BUILD_DIR);
        resetConfigurationGlobals();
        isCheckDataFile = false;
        sCurRecordFile = "a_file_android_1_0";
        GameTools::setFixedRandomSeed(7);
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
        widgetLinks() = WidgetLinks();
        widgetScreenLinks() = WidgetScreenLinks();
        displayLinks() = DisplayLinks();
        linkSpriteFiles();
        installWidgetDisplayLinks();
        // The money the core's displays show, as the game data links it.
        displayLinks().goldNum = [] { return RQDataBase::sharedDataBase()->getGoldNum(); };
        displayLinks().diaNum = [] { return RQDataBase::sharedDataBase()->getDiaNum(); };
        audio = new engine::RecordingAudioBackend();
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(audio));
        scene = engine::Scene::create();
        screen = engine::Layer::createUnsized();
        scene->addChild(screen);
        harness->runScene(scene);
    }

    void TearDown() override {
        widgetLinks() = WidgetLinks();
        widgetScreenLinks() = WidgetScreenLinks();
        displayLinks() = DisplayLinks();
        RQSpriteCache::purgesharedRQSpriteCache();
        harness.reset();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        GameTools::clearFixedRandomSeed();
        resetConfigurationGlobals();
    }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    // A new hero of the level as the player's hero (the game data owns it).
    RQHero* makeHero(int level, int profession = 0) {
        RQDataBase* game = data();
        delete game->mainHero;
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
        engine::RefPtr<RQEquipment> held(piece);
        piece->release();
        return held;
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
    engine::Layer* screen = nullptr;
};

}  // namespace widget_test
