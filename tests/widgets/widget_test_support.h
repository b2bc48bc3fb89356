#pragma once

// The widgets' test bed: the headless engine on the shipped content pack, the game data with a
// hero of our choosing, a stand-in for the sprite files (until the core reads them) and link
// doubles that record what the widgets ask of the screens above them.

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
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_data_links.h"
#include "src/widgets/widget_links.h"
#include "src/widgets/widget_screen_links.h"
#include "tests/support/engine_harness.h"

namespace widget_test {

// Every ".sprite" entry shows as a solid 100 x 40 rectangle; "clip0" of "map_ui.sprite" and the
// other frame pieces are 20 x 20, so that layouts that add their sizes can be checked.
inline engine::Sprite* fakeSpriteFile(const std::string& file, const std::string& entry) {
    engine::Sprite* sprite = engine::Sprite::create();
    const bool framePiece = file == "map_ui.sprite";
    sprite->setTextureRect({0, 0, framePiece ? 20.0f : 100.0f, framePiece ? 20.0f : 40.0f});
    sprite->setUserData(nullptr);
    (void)entry;
    return sprite;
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
        widgetLinks().spriteWithSpriteFile = &fakeSpriteFile;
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
