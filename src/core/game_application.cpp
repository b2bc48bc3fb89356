/*
 * Connects the engine's application callbacks to the game: launch applies the window settings and
 * then runs the first scene, and the background and foreground calls act on the director and the
 * music. The destructor releases the shared caches and data through the link tables, so those must
 * still be filled in when it runs.
 */
#include "src/core/game_application.h"

#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/scene/scene.h"
#include "src/core/configuration.h"
#include "src/core/links/links.h"
#include "src/core/word_cache.h"

namespace {

// Above this window width (points) every font size is doubled.
constexpr float kWideWindowPoints = 700;

}  // namespace

void doubleFontSizesOnce() {
    // The settings can be applied more than once in a process; without the flag a second pass
    // would turn 14 into 28 and then 56.
    if (fontSizesDoubled) return;
    fontSizesDoubled = true;
    fontSize *= 2;
    bigFontSize *= 2;
    smallFontSize *= 2;
    for (int& size : custom_font_size) size *= 2;
    for (int& size : iFontSize) size *= 2;
}

GameApplication::~GameApplication() {
    const PresentationLinks& presentation = presentationLinks();
    saveLinks().purgeSharedDataBase();
    presentation.purgeActionManage();
    presentation.purgeSharedActionAniCache();
    presentation.purgeSharedActionScriptCache();
    presentation.purgesharedRQSpriteCache();
    WordCache::purgesharedWordCache();
    townLinks().deleteShopLists();
    boardLinks().clearSaveEventData();
}

bool GameApplication::setUpInstance() {
    // The native initialisation has already handed the shared view to the director.
    engine::Director::shared()->setProjection2D();
    iPlatfrom = 0;
    return true;
}

void GameApplication::applyWindowSettings() {
    engine::Director* director = engine::Director::shared();
    if (iPlatfrom == 0) director->enableRetinaDisplay(true);
    // The comparison is strict, so a window of exactly 700 points keeps the small fonts.
    if (director->getWinSize().width > kWideWindowPoints) doubleFontSizesOnce();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Called for its side effect: the first access creates the engine.
    engine::AudioEngine::getInstance();
    g_iPlayVideoState = 0;
}

bool GameApplication::launch() {
    // Must precede the first scene, since labels take their font size when they are built.
    applyWindowSettings();
    engine::Director* director = engine::Director::shared();
    // Without a first scene nothing is run, yet the launch still reports success.
    if (engine::Scene* scene = frontScreenLinks().firstScene()) director->runWithScene(scene);
    director->setProjection2D();
    return true;
}

void GameApplication::enterBackground() {
    engine::Director::shared()->pause();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void GameApplication::enterForeground() {
    engine::Director::shared()->resume();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}
