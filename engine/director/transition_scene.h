#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace engine {

class LayerColor;

// A scene that shows the change from the running scene to a new one, then hands over to the new
// one. The incoming scene enters when the transition starts; the outgoing one exits when it ends.
// Touches are not delivered while a transition runs. A transition cut short by another scene
// change exits (and cleans up) both of its scenes.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToSurface) override;

protected:
    // Duration in seconds; the outgoing scene is the director's running scene now.
    bool init(float duration, Scene* inScene);
    // Shows the incoming scene instead of the outgoing one.
    void hideOutShowIn();
    // Ends the transition: the director shows the incoming scene from the next frame on.
    void finish();

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    bool cleanupOutScene_ = true;
    bool finished_ = false;
};

// Fades the running scene to a colour (black by default) in the first half, then the new scene
// in from it in the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = colors::black);
    bool init(float duration, Scene* scene, Color3B color);

    void onEnter() override;
    void update(float dt) override;
    // The colour's opacity now (0 to 255), for tests and renderers.
    unsigned char getOverlayOpacity() const;

private:
    LayerColor* overlay_ = nullptr;  // a child
    Color3B color_;
    float elapsed_ = 0;
    bool switched_ = false;
};

}  // namespace engine
