#pragma once

// The tutorial screens' test bed: the headless engine on the shipped content pack (or on the
// small fixture scripts of tests/fixtures/screens), the game data with a hero of our choosing,
// the lower layers linked as the game links them, and a screen with a stand-in button that
// records the touches that reach it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/display_links.h"
#include "src/core/game_tools_random.h"
#include "src/core/late_links.h"
#include "src/model/hero.h"
#include "src/presentation/presentation_links.h"
#include "src/presentation/rq_sprite.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_links.h"
#include "src/screens/tower/tutorial_links.h"
#include "src/widgets/core_display_links.h"
#include "src/widgets/widget_links.h"
#include "src/widgets/widget_screen_links.h"
#include "tests/support/engine_harness.h"

namespace tutorial_test {

// A button of the screen beneath a popup: a swallowing touch handler at priority 0 over a
// rectangle (points) that counts the touches beginning inside it.
class StandInButton : public engine::Layer {
public:
    static StandInButton* create(engine::Rect area) {
        auto* button = new StandInButton();
        button->area = area;
        button->init();
        button->autorelease();
        return button;
    }
    void onEnter() override {
        engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
        Layer::onEnter();
    }
    void onExit() override {
        engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
        Layer::onExit();
    }
    bool ccTouchBegan(engine::Touch* touch) override {
        if (!area.containsPoint(touch->getLocation())) return false;
        ++taps;
        return true;
    }

    engine::Rect area;
    int taps = 0;
};

class TutorialTest : public ::testing::Test {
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
        clearLinks();
        linkPresentationServicesIntoCore();
        linkPresentationServicesIntoGameData();
        linkSaveServicesIntoCore();
        installWidgetDisplayLinks();
        displayLinks().goldNum = [] { return RQDataBase::sharedDataBase()->getGoldNum(); };
        displayLinks().diaNum = [] { return RQDataBase::sharedDataBase()->getDiaNum(); };
        installTutorialLinks();
        audio = new engine::RecordingAudioBackend();
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(audio));
        scene = engine::Scene::create();
        screen = engine::Layer::createUnsized();
        scene->addChild(screen);
        harness->runScene(scene);
    }

    void TearDown() override {
        clearLinks();
        RQSpriteCache::purgesharedRQSpriteCache();
        harness.reset();
        RQDataBase::purgeSharedDataBase();
        RQUserDefault::purgeSharedUserDefault();
        GameTools::clearFixedRandomSeed();
        resetConfigurationGlobals();
    }

    static void clearLinks() {
        lateLinks() = LateLinks();
        displayLinks() = DisplayLinks();
        widgetLinks() = WidgetLinks();
        widgetScreenLinks() = WidgetScreenLinks();
    }

    // Scripts from the small fixture folder instead of the pack (no pictures or sounds there).
    void useFixtureScripts() { harness->setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/screens"); }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    RQHero* makeHero(int level, int profession = 0) {
        RQDataBase* game = data();
        delete game->mainHero;
        game->mainHero = new RQHero(0, "Tester", profession, level);
        return game->mainHero;
    }

    StandInButton* addButton(engine::Rect area) {
        StandInButton* button = StandInButton::create(area);
        screen->addChild(button);
        return button;
    }

    std::unique_ptr<rqtest::EngineHarness> harness;
    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
};

}  // namespace tutorial_test
