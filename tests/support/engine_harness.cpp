/*
 * Boots and drives the engine for one test. Construction saves the file utilities' folders, points
 * the writable path at a temporary folder and sets up the director; destruction undoes this in
 * reverse. Scene changes, input and time all pass through step(), so a call returns only after its
 * frame has run. The director is shared state and holds a pointer to this harness's renderer, so
 * two harnesses must not live at once.
 */
#include "tests/support/engine_harness.h"

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/base/ref.h"
#include "engine/director/gl_view.h"
#include "engine/resources/animation_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace rqtest {

namespace {
std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rq-test-XXXXXX").string();
    // mkdtemp rewrites the six X's in place, so it needs a writable buffer. On failure the empty
    // path tells the constructor to leave the writable path alone and the destructor to delete
    // nothing.
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}
}  // namespace

EngineHarness::EngineHarness(engine::Size surfacePixels, float contentScaleFactor)
    : writableFolder_(makeTemporaryFolder()), surfacePixels_(surfacePixels), contentScaleFactor_(contentScaleFactor) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    previousAssetRoot_ = files.getAssetRoot();
    previousWritablePath_ = files.getWritablePath();
    if (!writableFolder_.empty()) {
        files.setWritablePath(writableFolder_.string());
    }
    bringUpDirector();
}

EngineHarness::~EngineHarness() {
    // Scenes must exit while the temporary folder is still the writable path, so that anything
    // they save on exit lands there.
    tearDownEngine();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(previousAssetRoot_);
    files.setWritablePath(previousWritablePath_);
    if (!writableFolder_.empty()) {
        std::error_code ignored;
        // The error_code overload reports a failed delete instead of throwing, which would end the
        // process from a destructor.
        std::filesystem::remove_all(writableFolder_, ignored);
    }
}

void EngineHarness::restartEngine() {
    tearDownEngine();
    bringUpDirector();
}

void EngineHarness::bringUpDirector() {
    engine::Director* d = director();
    d->reset();
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize(surfacePixels_);
    view->setDesignResolutionSize({960, 640}, engine::GLView::ResolutionPolicy::ExactFit);
    d->setGLView(std::move(view));
    d->setContentScaleFactor(contentScaleFactor_);
    d->setRenderer(&renderer_);
}

void EngineHarness::tearDownEngine() {
    // Scenes exit before the caches are purged, so their exit code still finds what they loaded.
    director()->reset();
    engine::AnimationCache::purge();
    engine::SpriteFrameCache::purge();
    engine::TextureCache::purge();
}

void EngineHarness::setAssetRoot(const std::filesystem::path& folder) {
    engine::FileUtils::getInstance().setAssetRoot(folder.string());
}

void EngineHarness::runScene(engine::Scene* scene) {
    if (director()->getRunningScene()) {
        director()->replaceScene(scene);
    } else {
        director()->runWithScene(scene);
    }
    step(0);
}

engine::Scene* EngineHarness::runningScene() const { return director()->getRunningScene(); }

void EngineHarness::step(float dt) { director()->step(dt); }

void EngineHarness::advance(float seconds, float frameDt) {
    // A frame length of zero or less could never use up the seconds and would break the division
    // below.
    if (frameDt <= 0) {
        return;
    }
    // Counted in whole frames so that float sums do not leave a sliver of a frame behind.
    const auto frames = static_cast<long>(seconds / frameDt + 1e-4f);
    for (long i = 0; i < frames; ++i) {
        step(frameDt);
    }
    const float rest = seconds - static_cast<float>(frames) * frameDt;
    // For 0.05 s in frames of 0.02 s, two whole frames run and about 0.01 s is stepped here.
    // Rounding noise or a slightly negative rest is dropped.
    if (rest > 1e-6f) {
        step(rest);
    }
}

void EngineHarness::queueTouch(engine::TouchPhase phase, engine::Point glPoint, int id) {
    director()->queueTouch(phase, id, director()->convertToUI(glPoint));
    step(inputFrameDt_);
}

void EngineHarness::touchDown(engine::Point glPoint, int id) { queueTouch(engine::TouchPhase::Began, glPoint, id); }

void EngineHarness::touchMove(engine::Point glPoint, int id) { queueTouch(engine::TouchPhase::Moved, glPoint, id); }

void EngineHarness::touchUp(engine::Point glPoint, int id) { queueTouch(engine::TouchPhase::Ended, glPoint, id); }

void EngineHarness::tap(engine::Point glPoint, int id) {
    touchDown(glPoint, id);
    touchUp(glPoint, id);
}

void EngineHarness::drag(engine::Point from, engine::Point to, int moves, int id) {
    touchDown(from, id);
    // Four moves give t = 0.25, 0.5, 0.75 and 1, so the last move lands on the end point. With
    // zero moves the loop, and its division, is skipped.
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void EngineHarness::pressBack() {
    director()->queueKey(engine::KeypadKey::Back);
    step(inputFrameDt_);
}

void EngineHarness::pressMenu() {
    director()->queueKey(engine::KeypadKey::Menu);
    step(inputFrameDt_);
}

engine::Node* EngineHarness::findByTagPath(const std::string& path, engine::Node* root) const {
    engine::Node* node = root ? root : runningScene();
    std::size_t begin = 0;
    // The <= lets a trailing separator ("0,1,") or an empty path reach the empty-part check and
    // yield null.
    while (node && begin <= path.size()) {
        const std::size_t end = path.find_first_of(",/", begin);
        const std::string part = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (part.empty()) {
            return nullptr;
        }
        char* stop = nullptr;
        const long tag = std::strtol(part.c_str(), &stop, 10);
        // strtol stops at the first character that is no digit, so "1a" is rejected.
        if (*stop != '\0') {
            return nullptr;
        }
        node = node->getChildByTag(static_cast<int>(tag));
        if (end == std::string::npos) {
            return node;
        }
        begin = end + 1;
    }
    return nullptr;
}

}  // namespace rqtest
