// The shared fixture's definitions (the suite builds every *_test.cpp, so they live here).

#include "tests/presentation/presentation_fixture.h"

#include <algorithm>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "src/presentation/map_layer_data.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_animation_cache.h"
#include "src/presentation/rq_particle_cache.h"
#include "src/presentation/rq_sprite.h"

namespace rqtest {

// Builds test dictionaries, captures log lines and sets up and tears down the engine state that
// presentation tests share. Dictionaries are built by recursion: a text becomes a string object, a
// nested Dict another dictionary and a List an array of strings, so {"b", Dict{{"c", "2"}}} takes
// two calls.
engine::Dictionary* makeDictionary(const Dict& entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& [key, value] : entries) {
        if (const auto* text = std::get_if<std::string>(&value.content)) {
            dictionary->setObject(key, engine::String::create(*text));
        } else if (const auto* nested = std::get_if<Dict>(&value.content)) {
            dictionary->setObject(key, makeDictionary(*nested));
        } else {
            engine::Array* array = engine::Array::create();
            for (const std::string& item : std::get<List>(value.content)) array->addObject(engine::String::create(item));
            dictionary->setObject(key, array);
        }
    }
    return dictionary;
}

LogCapture::LogCapture() {
    // The lambda captures nothing, so the object travels as the second argument and comes back as
    // self.
    engine::setLogSink([](const std::string& line, void* self) { static_cast<LogCapture*>(self)->lines_.push_back(line); }, this);
}

// Detaches the sink before lines_ is destroyed, so a later log line cannot write into a dead
// object.
LogCapture::~LogCapture() { engine::setLogSink(nullptr, nullptr); }

// Matches a whole line, not a part of one.
bool LogCapture::contains(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }

PresentationTest::PresentationTest(float contentScaleFactor) : harness_({960, 640}, contentScaleFactor) {
    harness_.setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/presentation");
    engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    scene_ = engine::Scene::create();
    harness_.runScene(scene_);
}

// This body runs before the harness_ member is destroyed, so the caches let go of their objects
// while the harness still exists.
PresentationTest::~PresentationTest() {
    RQActionManage::purgeActionManage();
    RQActionAniCache::purgeSharedActionAniCache();
    RQActionScriptCache::purgeSharedActionScriptCache();
    RQSpriteCache::purgesharedRQSpriteCache();
    RQAnimationCache::purgeSharedAnimationCache();
    MapLayerDataCache::sharedMapLayerDataCache()->removeAll();
    RQParticleCache::endCache();
    // Switched off as well as emptied, so a test that enabled the cache does not affect the next.
    RQParticleCache::enableCache(false);
}

}  // namespace rqtest
