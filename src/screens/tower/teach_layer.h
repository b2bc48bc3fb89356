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
    // Autoreleased; null when the layer cannot be initialised. An overlay whose script cannot be
    // read shows nothing and, once on the stage, ends at the next frame as if its step were done.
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
    // A drag step's gesture, in GL points: the node to drag (inside the hole) and where it drops.
    struct Drag {
        engine::Rect from, to;
    };
    using DragFinder = std::function<Drag(const std::string& script)>;
    // The hand of a step the finder names a drag for moves from its source to its target, and the
    // box keeps clear of both; like the hole finder, it holds for the later scripts too.
    void setDragFinder(DragFinder finder);

    // What the hand shows, in GL points: a tap where it points, or a drag from one point to another.
    struct Gesture {
        engine::Point from, to;
        bool drag = false;
        bool shown = false;  // false: the step has no hand
    };
    const Gesture& getGesture() const { return gesture_; }
    // Moves the step's text box (with its words) off the hole, the hand and whatever the opener
    // drew over the dimmer: to its own place when that is clear, else to the nearest clear place
    // on the window. Runs whenever the hole moves and when the overlay enters the stage; an opener
    // that adds nodes after that calls it again.
    void keepBoxClear();

    // Moves the step's hole (dimmer, frame or edges, hand and its touch area) over the target's
    // touch rectangle and picture (shownArea) as the screen has laid it out, so that a tap on the
    // real button is a tap in the hole and the button shows whole. Null or an overlay without a
    // hole changes nothing. Returns the hole in GL points.
    engine::Rect holdHoleOver(const engine::Node* target);
    // The same for an area given in GL points (a list's rows, a group of slots).
    engine::Rect holdHoleOver(engine::Rect area);
    // What a hole over the node must hold, in GL points: its touch rectangle (or the touch area
    // given) and what it draws, its visible children included.
    static engine::Rect shownArea(const engine::Node* node);
    static engine::Rect shownArea(const engine::Rect& touchArea, const engine::Node* node);

    // The tags of a script's text box, its words and its hint, under the script's layer.
    static constexpr int kScriptLayerTag = 2;
    static constexpr int kBoxTag = 0;
    static constexpr int kTextTag = 3;
    static constexpr int kHintTag = 4;
    static constexpr int kHandTag = 6;

    TouchRectList& getTouchRects() { return touchRects; }
    const std::string& getNextScriptName() const { return nextScriptName; }
    // The script built last into this overlay.
    const std::string& getScriptName() const { return scriptName_; }
    // That script could not be read: the overlay shows nothing and is about to pass as done.
    bool wasUnread() const { return unread_; }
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
    void passUnreadableStep(float dt);
    // The newest script layer that has a hole (four dimmer bands), null when none has.
    engine::Node* holeLayer() const;
    // The newest script layer, null when the overlay has none.
    engine::Node* scriptLayer() const;
    // Puts the hand where the hole (or the drag) asks and starts its gesture.
    void settleHand();

    TouchRectList touchRects;
    std::string nextScriptName;
    engine::Node* ownerNode = nullptr;
    engine::Ref* endTarget = nullptr;
    std::function<void()> endSelector;
    HoleFinder holeFinder_;
    DragFinder dragFinder_;
    Gesture gesture_;
    engine::Point boxMoved_;   // how far keepBoxClear moved the box from the script's place
    engine::Rect placedHole_;  // the touch area holdHoleOver put over the hole last, window points
    std::string scriptName_;
    bool unread_ = false;
};
