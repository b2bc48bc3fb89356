#pragma once

// TeachLayer: the tutorial overlay. A screen puts one over itself, built from a tutorial script
// under "UI/teachScript/". While it is on the stage it sees every touch first (priority -200): a
// touch outside its rectangles is swallowed; a touch inside the first rectangle that holds it runs
// the rectangle's callback types (close, pass on, extend with the next script, replace with it).
// A replacement overlay goes to the owner node at z kZOrder with tag kTag.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/screens/tower/end_callback.h"

namespace engine {
class Ref;
class Touch;
}  // namespace engine

class TeachLayer : public engine::Layer {
public:
    static constexpr int kTag = 93482;
    static constexpr int kZOrder = 123456;
    static constexpr int kTouchPriority = -200;

    // Builds "UI/teachScript/" + name into a new overlay over node (not retained, not added to).
    // Autoreleased; null when the layer cannot be initialised.
    static TeachLayer* layerWithScript(engine::Node* node, const std::string& name);

    // Called once after the overlay has removed itself. The target is not retained; a null target
    // with a callback still calls it (the callback owns what it captures).
    void setEndCallBack(engine::Ref* target, std::function<void()> selector);
    template <class T>
    void setEndCallBack(T* target, void (T::*selector)()) {
        setEndCallBack(target, bindEndCallBack(target, selector));
    }

    // Leaves the parent, then calls the end callback; the overlay lives until that has returned.
    void handleBack();
    // Adds the script nextScriptName into this overlay; the older rectangles stay in front.
    void runScript();
    // A new overlay with nextScriptName replaces this one and inherits the end callback.
    void runScriptAndRemoveOldScript(engine::Node* node, void* data);
    // True when the touch at the point (GL points) is claimed.
    bool handleTouchSpritePool(engine::Point point);
    // Where a script's hole belongs on the screen, in GL points (an empty rectangle: nowhere).
    using HoleFinder = std::function<engine::Rect(const std::string& script)>;
    // Puts the current script's hole where the finder says, and every later script's that this
    // overlay or a replacement of it shows.
    void setHoleFinder(HoleFinder finder);

    // Moves the step's hole (dimmer, frame or edges, hand and its touch area) over the target's
    // touch rectangle as the screen has laid it out, so that a tap on the real button is a tap in
    // the hole. Null or an overlay without a hole changes nothing. Returns the hole in GL points.
    engine::Rect holdHoleOver(const engine::Node* target);
    // The same for an area given in GL points (a list's rows, a group of slots).
    engine::Rect holdHoleOver(engine::Rect area);

    TouchRectList& getTouchRects() { return touchRects; }
    const std::string& getNextScriptName() const { return nextScriptName; }
    // The script built last into this overlay.
    const std::string& getScriptName() const { return scriptName_; }
    engine::Node* getOwnerNode() const { return ownerNode; }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    TeachLayer() = default;
    ~TeachLayer() override;

private:
    void buildScript(const std::string& name);

    TouchRectList touchRects;
    std::string nextScriptName;
    engine::Node* ownerNode = nullptr;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endSelector;
    HoleFinder holeFinder_;
    std::string scriptName_;
};
