#pragma once

// A check of what a screen shows a player, run on the node tree of the stage: text that runs out
// of the picture that holds it, labels of one panel drawn over each other, pictures and lists cut
// by the window's edge, mirrored text, and popups whose frame does not hold their panel. All
// rectangles are in window points (the 960 x 640 design), origin at the bottom left.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace layout_check {

enum class Kind {
    TextOutsideHolder,  // a label's lines run past the picture it sits on
    LabelsOverlap,      // two labels with one parent cover each other
    OutsideWindow,      // a picture, label or list reaches past the window's edge
    MirroredLabel,      // a label's world transform (or its own flip) mirrors its text
    PopupFrame,         // a label of a popup lies outside what the popup's pictures cover
};

const char* kindName(Kind kind);

struct Finding {
    Kind kind;
    std::string node;   // the node at fault, as a path of types and tags from the root
    std::string other;  // the holder, the other label or the popup's frame; empty otherwise
    engine::Rect where;
    std::string describe() const;
};

struct Options {
    engine::Size window{960, 640};
    float tolerance = 2;  // points a rectangle may pass an edge by before it counts
    // Subtrees left out (a map larger than the window that the player scrolls).
    std::function<bool(const engine::Node&)> skipSubtree;
    // Popups: what their pictures cover together is the frame that must hold their labels.
    std::function<bool(const engine::Node&)> isPopup;
};

std::vector<Finding> check(const engine::Node& root, const Options& options);

// "type#tag/type#tag ..." from the root down, with a label's text in quotes.
std::string describeNode(const engine::Node& node);

}  // namespace layout_check
