#pragma once

// Touch areas of a screen: each screen keeps a list of TouchRect, tests a touch against the
// rectangles in list order and acts on the tag of the first that contains it. Rectangles are in
// points, in window coordinates with the origin at the bottom left (the space of touch locations).
// A record refers to its node without owning it: a screen removes the records of nodes it removes.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

class TouchRect {
public:
    TouchRect() = default;
    TouchRect(engine::Rect rect, int tag, engine::Node* node, std::string callBack)
        : rect(rect), tag(tag), node(node), callBack(std::move(callBack)) {}

    // One code per item of the callback spec (items separated by ";" outside {...}; an item is
    // verb ":" arguments): "close" 1; "pass" 5 for the value "0", else 2; "script" path "," flag 3
    // for flag "0", 4 for "1", else 0, and the path becomes the next-script path; anything else 0.
    std::vector<int> getCallBackType();
    std::string getNextScriptPath() const { return nextScriptPath; }

    engine::Rect rect;
    int tag = -1;
    engine::Node* node = nullptr;  // not owned; may be null
    std::string callBack;
    std::string nextScriptPath;
};

// A screen's touch areas. Every list alive is on one chain, so that a look over the stage (the
// tests' layout check) can see each rectangle the screens on it listen to.
class TouchRectList : public std::vector<TouchRect> {
public:
    TouchRectList() { link(); }
    TouchRectList(std::initializer_list<TouchRect> records) : std::vector<TouchRect>(records) { link(); }
    TouchRectList(const TouchRectList& other) : std::vector<TouchRect>(other) { link(); }
    TouchRectList(TouchRectList&& other) noexcept : std::vector<TouchRect>(std::move(other)) { link(); }
    TouchRectList& operator=(const TouchRectList& other) {
        std::vector<TouchRect>::operator=(other);
        return *this;
    }
    TouchRectList& operator=(TouchRectList&& other) noexcept {
        std::vector<TouchRect>::operator=(std::move(other));
        return *this;
    }
    ~TouchRectList() { unlink(); }

    // Every list alive, the newest first.
    static void forEachLive(const std::function<void(const TouchRectList&)>& visit);

private:
    void link();
    void unlink();

    TouchRectList* newer_ = nullptr;
    TouchRectList* older_ = nullptr;
};

namespace Utility {

// Appends a record with that rectangle (points), tag and node and no callback spec.
void addTouchRect(engine::Rect rect, int tag, engine::Node* node, TouchRectList& list);
// The node's on-screen rectangle.
void addTouchRect(int tag, engine::Node* node, TouchRectList& list);
// The node the tag path reaches from the root; nothing when it reaches none.
void addTouchRect(int tag, engine::Node* root, const std::string& tagPath, TouchRectList& list);
// Replaces the rectangle of the first record with the tag.
void setTouchRect(engine::Rect rect, int tag, TouchRectList& list);
// Removes every record with the tag; the others keep their order.
void removeTouchRect(int tag, TouchRectList& list);
// Debug overlay: white colour layers at opacity 128 over every rectangle, tagged baseTag + index,
// at z under the node (the caller tests isShowTouchRect). Overlays of an earlier call are removed.
void showTouchRect(engine::Node* node, const TouchRectList& list, int z, int baseTag);
// One record per "Touch" entry of the script, in ascending key order.
void addTouchRectFromScript(const std::string& scriptPath, engine::Node* root, TouchRectList& list);

}  // namespace Utility
