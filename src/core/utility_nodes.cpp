/*
 * Finds nodes by following child tags down from a root, then measures or moves what it finds. The
 * path lookups and position sums share walkPath, which hands each node it reaches to a callback
 * and reports whether the whole path held; text paths are split into tags and then take the same
 * route from depth 0. Touch rectangles combine a world-space origin with a scale looked up through
 * the ancestors. The wait overlay is found again by its fixed tag, and the action callbacks at the
 * end work mainly through shared flags.
 */
#include "src/core/utility_nodes.h"

#include <openssl/evp.h>

#include "engine/scene/node.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/links/front_screen_links.h"

namespace Utility {

namespace {

// The text "3,0" becomes {3, 0}.
std::vector<int> tagsOf(const std::string& tagPath) {
    return GameTools::transToIntVector(GameTools::splitString(tagPath, ","));
}

// Walks the path from the depth, calling visit(node) at every node reached; false when it breaks.
template <class Visit>
bool walkPath(engine::Node* root, const std::vector<int>& tags, int startDepth, Visit visit) {
    // An empty path or a depth outside it counts as broken, not as reaching the root. The test
    // also keeps a negative depth out of the unsigned cast below.
    if (root == nullptr || tags.empty() || startDepth < 0 || startDepth >= static_cast<int>(tags.size())) return false;
    engine::Node* node = root;
    for (std::size_t i = static_cast<std::size_t>(startDepth); i < tags.size(); ++i) {
        node = node->getChildByTag(tags[i]);
        if (node == nullptr) return false;
        // Runs before the rest of the path is known to exist, so a caller must discard what it
        // gathered when the result is false.
        visit(node);
    }
    return true;
}

// Scales are not multiplied: the nearest one that differs from 1 wins and those above it are
// ignored. Scales of 1, 0.5 and 2 from the node upwards give 0.5.
template <class ScaleOf>
float firstScaleNotOne(const engine::Node* node, ScaleOf scaleOf) {
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) {
        if (scaleOf(n) != 1.0f || n->getParent() == nullptr) return scaleOf(n);
    }
    // Reached only for a null node, since the loop returns at the topmost ancestor at the latest.
    return 1.0f;
}

// The distance from the lower-left corner to the anchor, using only the node's own scale. A 100 by
// 40 node with anchor (0.5, 0.5) and scale 2 gives (100, 40).
engine::Point anchorOffsetInPixels(const engine::Node* node) {
    const engine::Size size = node->getContentSizeInPixels();
    const engine::Point anchor = node->getAnchorPoint();
    return {anchor.x * size.width * node->getScaleX(), anchor.y * size.height * node->getScaleY()};
}

}  // namespace

engine::Node* getNodeByTag(engine::Node* root, const std::vector<int>& tags, int startDepth) {
    engine::Node* reached = nullptr;
    // Each visit overwrites the last, so the end of the path remains; a node reached on a broken
    // path is dropped.
    if (!walkPath(root, tags, startDepth, [&](engine::Node* node) { reached = node; })) return nullptr;
    return reached;
}

engine::Node* getNodeByTag(engine::Node* root, const std::string& tagPath, int /*unused*/) {
    return getNodeByTag(root, tagsOf(tagPath), 0);
}

engine::Node* getMapLayerSpriteWithTag(engine::Node* node, int tagA, int tagB) {
    engine::Node* layer = node ? node->getChildByTag(tagA) : nullptr;
    return layer ? layer->getChildByTag(tagB) : nullptr;
}

// Adds plain positions and applies no ancestor's scale or anchor: a node at (10, 5) under a parent
// at (100, 50) gives (110, 55).
engine::Point getabsolutePos(const engine::Node* node) {
    engine::Point sum;
    for (const engine::Node* n = node; n != nullptr; n = n->getParent()) sum += n->getPosition();
    return sum;
}

float getParentScaleX(const engine::Node* node) {
    return firstScaleNotOne(node, [](const engine::Node* n) { return n->getScaleX(); });
}

float getParentScaleY(const engine::Node* node) {
    return firstScaleNotOne(node, [](const engine::Node* n) { return n->getScaleY(); });
}

engine::Rect getNodeTouchRect(const engine::Node* node) {
    if (node == nullptr) return {};
    const engine::Point origin = node->convertToWorldSpace({0, 0});
    const engine::Size size = iPlatfrom == 0 ? node->getContentSize() : node->getContentSizeInPixels();
    // Each axis takes a single scale, the nearest that is not 1. An unscaled node 80 wide under a
    // parent scaled by 0.5 is 40 wide here.
    return {origin, {size.width * getParentScaleX(node), size.height * getParentScaleY(node)}};
}

engine::Rect getNodeRectInScreen(engine::Node* root, engine::Point, const std::vector<int>& tags, int) {
    return getNodeTouchRect(getNodeByTag(root, tags, 0));
}

engine::Rect getNodeRectInScreen(engine::Node* root, engine::Point, const std::string& tagPath, int) {
    return getNodeTouchRect(getNodeByTag(root, tagPath, 0));
}

// Unlike the overloads that take a point, this one honours startDepth and applies no scale.
engine::Rect getNodeRectInScreen(engine::Node* root, const std::vector<int>& tags, int startDepth) {
    const engine::Node* node = getNodeByTag(root, tags, startDepth);
    if (node == nullptr) return {};
    return {node->getPositionInPixels(), node->getContentSizeInPixels()};
}

// Starting at (10, 0), nodes at (5, 5) and (20, 1) give (35, 6). A broken path returns (0, 0)
// rather than start, so the result alone cannot tell it from a true sum of zero.
engine::Point getPositionByTag(engine::Node* root, engine::Point start, const std::vector<int>& tags, int startDepth) {
    engine::Point sum = start;
    if (!walkPath(root, tags, startDepth, [&](engine::Node* node) { sum += node->getPositionInPixels(); })) return {};
    return sum;
}

engine::Point getPositionByTag(engine::Node* root, engine::Point start, const std::string& tagPath, int) {
    return getPositionByTag(root, start, tagsOf(tagPath), 0);
}

engine::Point getLeftPositionByTag(engine::Node* root, engine::Point start, const std::vector<int>& tags, int startDepth) {
    engine::Point sum = start;
    const bool reached = walkPath(root, tags, startDepth, [&](engine::Node* node) {
        // Taking off the anchor offset at each level moves the sum to that node's lower-left
        // corner before the next node's position is added.
        sum += node->getPositionInPixels() - anchorOffsetInPixels(node);
    });
    return reached ? sum : engine::Point{};
}

engine::Point getLeftPositionByTag(engine::Node* root, engine::Point start, const std::string& tagPath, int) {
    return getLeftPositionByTag(root, start, tagsOf(tagPath), 0);
}

void setExistNodeAnchorPoint(engine::Node* node, engine::Point anchor) {
    if (node == nullptr) return;
    const engine::Size size = node->getContentSizeInPixels();
    // Must be worked out before setAnchorPoint, because anchorOffsetInPixels reads the current
    // anchor. An unscaled node 100 wide at x 50 with anchor 0.5 has its left edge at 0, so a new
    // anchor of 1 puts it at x 100.
    const engine::Point lowerLeft = node->getPositionInPixels() - anchorOffsetInPixels(node);
    node->setPositionInPixels(lowerLeft + engine::Point{anchor.x * size.width * node->getScaleX(),
                                                        anchor.y * size.height * node->getScaleY()});
    node->setAnchorPoint(anchor);
}

void addWaitLayer(engine::Node* node) {
    if (node == nullptr) return;
    if (engine::Node* overlay = frontScreenLinks().createWaitingLayer()) node->addChild(overlay, 0, kWaitLayerTag);
}

void removeWaitLayer(engine::Node* node) {
    if (node != nullptr && node->getChildByTag(kWaitLayerTag) != nullptr) node->removeChildByTag(kWaitLayerTag, true);
}

std::string getMD5FromString(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; on failure the caller gets an empty text, never part of a
    // digest.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first, so 0x3A is written as "3A".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

}  // namespace Utility

namespace ActionCallFun {

void actionOver() { isActionOver = true; }
void btnActOver() { isButtonActing = false; }
void removeSelf(engine::Node* node, void* /*unused*/) {
    // Removal can drop the last reference, so the node must not be used afterwards unless the
    // caller holds its own.
    if (node != nullptr) node->removeFromParent(true);
}

}  // namespace ActionCallFun
