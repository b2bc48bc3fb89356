#pragma once

#include <filesystem>
#include <string>

#include "engine/base/geometry.h"
#include "engine/director/director.h"
#include "engine/render/null_renderer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace rqtest {

// Boots the engine headless for one test: a director with a 960 x 640 design on a surface of the
// given pixel size, a null renderer and a fresh temporary writable folder (set as the file
// utilities' writable path). Time only moves when the test steps it; input goes through the
// director's queue as the platform's would. The destructor exits every scene, empties the
// engine's services and caches, puts the file utilities' folders back and removes the folder.
class EngineHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit EngineHarness(engine::Size surfacePixels = {960, 640}, float contentScaleFactor = 1.0f);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    engine::Director* director() const { return engine::Director::shared(); }
    engine::NullRenderer& renderer() { return renderer_; }
    const std::filesystem::path& writableFolder() const { return writableFolder_; }
    // Relative asset paths resolve below this folder (a test's small fixture folder) until the
    // harness goes away.
    void setAssetRoot(const std::filesystem::path& folder);
    // What a process's end and a new start do to the engine: every scene exits, the engine's
    // services and caches are emptied and a fresh view is set up. The writable folder and the
    // asset root stay, as the phone's storage does.
    void restartEngine();

    // Runs (or replaces with) the scene and steps one frame of dt 0 so that it has entered.
    void runScene(engine::Scene* scene);
    engine::Scene* runningScene() const;

    // One frame of exactly dt seconds.
    void step(float dt = kFrame);
    // Frames of frameDt until exactly `seconds` have passed (the last frame may be shorter).
    void advance(float seconds, float frameDt = kFrame);

    // Input at design points in GL coordinates (origin bottom left). Each call is delivered in a
    // frame of inputFrameDt() seconds (0 by default, so input does not move time).
    void touchDown(engine::Point glPoint, int id = 0);
    void touchMove(engine::Point glPoint, int id = 0);
    void touchUp(engine::Point glPoint, int id = 0);
    void tap(engine::Point glPoint, int id = 0);
    // Down at from, `moves` evenly spaced moves, up at to.
    void drag(engine::Point from, engine::Point to, int moves = 4, int id = 0);
    void pressBack();
    void pressMenu();
    void setInputFrameDt(float dt) { inputFrameDt_ = dt; }
    float inputFrameDt() const { return inputFrameDt_; }

    // Follows child tags from root (the running scene when null): "0,1,33" or "21/0/57/0". Each
    // step takes the first child with that tag. Null when a step is missing or the path is bad.
    engine::Node* findByTagPath(const std::string& path, engine::Node* root = nullptr) const;

private:
    void bringUpDirector();
    void tearDownEngine();
    void queueTouch(engine::TouchPhase phase, engine::Point glPoint, int id);

    engine::NullRenderer renderer_;
    std::filesystem::path writableFolder_;
    std::string previousAssetRoot_;
    std::string previousWritablePath_;
    float inputFrameDt_ = 0;
    engine::Size surfacePixels_;
    float contentScaleFactor_ = 1.0f;
};

}  // namespace rqtest
