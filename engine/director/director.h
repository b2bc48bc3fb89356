#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/director/gl_view.h"
#include "engine/director/keypad_dispatcher.h"
#include "engine/director/touch_dispatcher.h"

namespace engine {

class ActionManager;
class NullRenderer;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// Runs the game: the scene stack, the frame step, the window's metrics and the engine's shared
// services. There is one, for the whole process.
//
// Window size: the director reports the design size (960 x 640 for this game) as the window size
// in points; in pixels it is that times the content scale factor (1 unless a test sets another).
class Director {
public:
    enum class Projection { TwoD, ThreeD };

    static Director* shared();

    // --- the surface -------------------------------------------------------------------------
    // Takes the view; the first view also sets the 2D projection and the GL defaults.
    void setGLView(std::unique_ptr<GLView> view);
    // Null until the platform has handed one over (it then survives a lost graphics context).
    GLView* getGLView() const { return glView_.get(); }
    // The renderer visits draw through; null restores the built-in null renderer. Not owned.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);
    // There is no high-density surface here: returns false and keeps the content scale factor.
    bool enableRetinaDisplay(bool enabled);
    // View points (origin top left) to GL points (origin bottom left) and back.
    Point convertToGL(Point viewPoint) const;
    Point convertToUI(Point glPoint) const;

    void setProjection(Projection projection) { projection_ = projection; }
    void setProjection2D() { setProjection(Projection::TwoD); }
    Projection getProjection() const { return projection_; }
    // Blending and depth set-up for 2D drawing; renderers read it at their next frame.
    void setGLDefaultValues();
    unsigned getGLDefaultsApplied() const { return glDefaultsApplied_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    // Seconds between frames (1/60 by default); the platform's loop reads it.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // --- scenes ------------------------------------------------------------------------------
    // Scene changes take effect at the next frame step, after the scheduler and input.
    void runWithScene(Scene* scene);
    // The outgoing scene is cleaned up. A transition scene may be given (see TransitionFade).
    void replaceScene(Scene* scene);
    // Keeps the current scene on the stack, without clean-up.
    void pushScene(Scene* scene);
    // Back to the scene below; with none below, ends the director.
    void popScene();
    // Exits and cleans up every scene at the next step; the platform then quits.
    void end();
    bool isEnded() const { return ended_; }
    // The scene being shown (a transition scene while one runs).
    Scene* getRunningScene() const { return runningScene_.get(); }
    std::size_t getSceneCount() const { return sceneStack_.size(); }
    // Whether the scene change being made cleans up the outgoing scene (read by transitions).
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // Stops the scheduler (actions and callbacks); drawing and input go on.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- services ----------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }

    // --- input -------------------------------------------------------------------------------
    // Queued and delivered in the next frame step. Locations are view points (origin top left);
    // the same id names one finger from began to ended.
    void queueTouch(TouchPhase phase, int id, Point locationInView);
    void queueKey(KeypadKey key);

    // --- the frame ---------------------------------------------------------------------------
    // One frame of dt seconds: the scheduler (actions, then node callbacks, all with the time
    // scale), then queued touches and keys, then any scene change, then the visit through the
    // renderer, then the autorelease pool drain.
    void step(float dt);
    unsigned long long getFrameCount() const { return frames_; }

    // Back to the state of a fresh process (scenes exited and cleaned up, every service emptied,
    // the GL view dropped, settings at their defaults). For tests and the host's restart.
    void reset();

private:
    Director();
    ~Director() = delete;

    struct QueuedInput {
        bool isKey;
        KeypadKey key;
        TouchPhase phase;
        int id;
        Point location;
    };

    void setNextScene();
    void purgeScenes();
    void deliverInput();
    void visitScene();

    std::unique_ptr<GLView> glView_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::vector<RefPtr<Scene>> sceneStack_;
    bool sendCleanupToScene_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
    bool paused_ = false;

    std::deque<QueuedInput> input_;
    std::map<int, RefPtr<Touch>> activeTouches_;

    float contentScaleFactor_ = 1.0f;
    Projection projection_ = Projection::TwoD;
    unsigned glDefaultsApplied_ = 0;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long long frames_ = 0;
};

}  // namespace engine
