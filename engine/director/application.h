#pragma once

namespace engine {

// The game's application object. The platform creates one, starts it, and forwards the
// background and foreground changes; frames are then driven by the platform calling the
// director's step.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application created last and not yet destroyed, or null.
    static Application* shared();

    // Prepares the instance; false stops the start.
    virtual bool setUpInstance() { return true; }
    // Runs the first scene; called only when the set-up succeeded.
    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}

    // Set-up, then launch when the set-up succeeded. Returns whether the application launched.
    bool start();
    bool isLaunched() const { return launched_; }

    // Runs frames at the director's animation interval until the director ends or maxFrames
    // frames have run (0: no limit). With realTime false, frames run back to back with a fixed dt
    // (headless runs). Returns the number of frames run.
    unsigned long long runLoop(unsigned long long maxFrames, bool realTime);

private:
    bool launched_ = false;
};

}  // namespace engine
