#pragma once

// Utility: finding nodes again by tag paths, measuring them on screen, moving anchors without
// moving nodes, and the touch-blocking wait overlay. A tag path lists one child tag per level
// below a root ("3,0": the child tagged 0 of the root's child tagged 3).

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace Utility {

// The child tag of the wait overlay.
inline constexpr int kWaitLayerTag = 190700;

// The node reached by following tags[startDepth..]; null when the root is null, the list is
// empty, the depth lies outside it or a step finds no child.
engine::Node* getNodeByTag(engine::Node* root, const std::vector<int>& tags, int startDepth);
// The same for a path text, from its first tag.
engine::Node* getNodeByTag(engine::Node* root, const std::string& tagPath, int unused);
// The child tagged b of the child tagged a; null when either is missing.
engine::Node* getMapLayerSpriteWithTag(engine::Node* node, int tagA, int tagB);

// The sum of the positions (points) of the node and all its ancestors; (0, 0) for null.
engine::Point getabsolutePos(const engine::Node* node);
// The scale of the first node, from this one up, whose scale is not 1; 1 when there is none.
float getParentScaleX(const engine::Node* node);
float getParentScaleY(const engine::Node* node);
// The node on screen: its local (0, 0) in world space, its content size (points on Android,
// pixels elsewhere) times getParentScaleX/Y. The zero rectangle for null.
engine::Rect getNodeTouchRect(const engine::Node* node);
// getNodeTouchRect of the node the whole path reaches (point and depth are not used).
engine::Rect getNodeRectInScreen(engine::Node* root, engine::Point unusedPoint, const std::vector<int>& tags, int unusedDepth);
engine::Rect getNodeRectInScreen(engine::Node* root, engine::Point unusedPoint, const std::string& tagPath, int unusedDepth);
// The reached node's own position in pixels (relative to its parent) and content size in pixels.
engine::Rect getNodeRectInScreen(engine::Node* root, const std::vector<int>& tags, int startDepth);
// start + the positions in pixels of every node along the path; the zero point when it breaks.
engine::Point getPositionByTag(engine::Node* root, engine::Point start, const std::vector<int>& tags, int startDepth);
engine::Point getPositionByTag(engine::Node* root, engine::Point start, const std::string& tagPath, int unused);
// As getPositionByTag, less each node's anchor offset: the lower-left corners.
engine::Point getLeftPositionByTag(engine::Node* root, engine::Point start, const std::vector<int>& tags, int startDepth);
engine::Point getLeftPositionByTag(engine::Node* root, engine::Point start, const std::string& tagPath, int unused);

// Changes the anchor point and moves the position (in pixels) so that the node stays where it is
// on screen.
void setExistNodeAnchorPoint(engine::Node* node, engine::Point anchor);

// Puts a WaitingLayer, which swallows every touch, on the node under kWaitLayerTag.
void addWaitLayer(engine::Node* node);
// Removes (and cleans up) the node's wait overlay; nothing when it has none.
void removeWaitLayer(engine::Node* node);

// The MD5 digest of the text as 32 upper-case hexadecimal characters.
std::string getMD5FromString(const std::string& text);

}  // namespace Utility

// Static callbacks that actions call at their end.
namespace ActionCallFun {
// The action language's end verb: sets isActionOver.
void actionOver();
// Ends a press feedback: clears isButtonActing.
void btnActOver();
// Removes the node from its parent, with clean-up.
void removeSelf(engine::Node* node, void* unused);
}  // namespace ActionCallFun

// One lottery prize line.
struct LotteryData {
    int prizeValue = 0;  // the amount credited
    int weight = 0;      // the line's weight for GameTools::getRandomPercent
    int third = 0;       // not read by the lottery
    LotteryData() = default;
    LotteryData(int prize, int lineWeight, int thirdValue) : prizeValue(prize), weight(lineWeight), third(thirdValue) {}
};
