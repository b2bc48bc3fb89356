#pragma once

// A check of what a screen shows a player, run on the node tree of the stage and, where the caller
// gives them, on the stage's drawn pixels: text that runs out of the picture it belongs to, labels
// of one panel drawn over each other or under a picture of their panel, pictures and lists cut by
// the window's edge, things to tap that lie outside it, mirrored text and mirrored pictures with
// words, text too close in colour to what lies under it, popups whose frame does not hold or does
// not back their panel, frames with gaps between their pieces, things to tap that another
// panel's cover or that overlap each other, words cut by a later panel of the same screen, and the
// cells of a list that overlap or whose pictures run off them, words a list cuts where scrolling
// cannot bring them back, pictures to tap that lie over each other, words across a line of their
// panel, seams between see-through pieces and frames whose band lets the screen behind
// through. All rectangles are in window points (the 960 x 640 design), origin at the bottom
// left.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

namespace layout_check {

enum class Kind {
    TextOutsideHolder,  // a label's lines run past its own picture (the nearest picture above it)
    LabelsOverlap,      // two labels of one panel cover each other
    OutsideWindow,      // a picture, label or list reaches past the window's edge
    MirroredLabel,      // a label's world transform (or its own flip) mirrors its text
    PopupFrame,         // a label of a popup lies outside what the popup's pictures cover
    TapOutsideWindow,   // something the player taps lies wholly outside the window
    LabelUnderPicture,  // a picture of the label's own panel is drawn over its lines
    LowContrast,        // the text's colour is too close to the drawn pixels under it
    MirroredPicture,    // a picture that carries words is drawn flipped
    TextOffPicture,     // a label placed on a picture inside its cell runs past that picture
    NeighboursTouch,    // labels of two sibling cells touch or overlap
    FrameGap,           // the pieces of a frame leave a gap along one of its edges
    PopupSeeThrough,    // a popup's label has no opaque picture of the popup under it
    TapCovered,         // something to tap is covered by what another panel lets the player tap
    TapsOverlap,        // two things the player can tap share a part of the window
    LabelUnderPanel,    // a picture of another panel of the same screen, drawn later, cuts a label
    CellsOverlap,       // two cells of one list lie over each other
    PictureOffCell,     // a picture of a list's cell runs past the cell
    TextCutByList,      // a list's window cuts words where scrolling cannot bring them back
    PicturesOverlap,    // pictures the player taps, of one panel, draw over each other
    WordsOnLine,        // a thin line of the label's panel (a border, a separator) runs through its words
    Seam,               // pieces of one frame or plate, see-through where they overlap, draw a band twice
    FrameSeeThrough,    // the screen behind shows through a band of a popup's frame
};

const char* kindName(Kind kind);

struct Finding {
    Kind kind;
    std::string path;   // the node at fault as "type#tag/type#tag ..." from the root
    std::string node;   // the path with a label's text in quotes
    std::string other;  // the holder, the other label, the covering picture or the popup's frame
    engine::Rect where;
    std::string describe() const;
};

// Something the player taps: the node it stands for and its touch rectangle (window points). A
// screen tries its list of rectangles in order and acts on the first that holds the touch: `list`
// names the list and `rank` the rectangle's place in it.
struct TapTarget {
    const engine::Node* node;
    engine::Rect rect;
    const void* list = nullptr;
    int rank = 0;
};

struct Options {
    engine::Size window{960, 640};
    float tolerance = 2;  // points a rectangle may pass an edge by before it counts
    // Subtrees left out (a map larger than the window that the player scrolls).
    std::function<bool(const engine::Node&)> skipSubtree;
    // Maps the player scrolls whose words are still judged: nothing in them need lie inside the
    // window, and what is tapped there is reached by scrolling.
    std::function<bool(const engine::Node&)> isScrolled;
    // Popups: what their pictures cover together is the frame that must hold their labels.
    std::function<bool(const engine::Node&)> isPopup;
    // The touch rectangles the screens on the stage listen to; only those whose node is drawn count.
    std::function<std::vector<TapTarget>()> tapTargets;
    // Whether the part of its texture a sprite draws carries words.
    std::function<bool(const engine::Sprite&)> carriesWords;
    // Whether a sprite is a piece of a frame (a corner, an edge or the fill of a box built in pieces).
    std::function<bool(const engine::Sprite&)> isFramePiece;
    // Which clipped layers are lists of cells (a scroll view, a table) rather than a window that
    // folds a panel or scrolls a text; without it, every clipped layer is.
    std::function<bool(const engine::Node&)> isList;
    // Whether a list (scrolling up and down) rests at its start, its first cells at its top.
    std::function<bool(const engine::Node&)> listAtStart;
    // Layers laid over a screen that are not part of it (a tutorial's hand, box and hole): what
    // they cover or take the taps of is covered by design.
    std::function<bool(const engine::Node&)> isOverlay;
    // The stage as drawn (any size with the window's proportions, rows top to bottom) and drawn
    // again with every label hidden; without them neither contrast nor covering is read from pixels.
    const engine::Image* drawn = nullptr;
    const engine::Image* backdrop = nullptr;
    // The least contrast ratio (as for readable text: 1 for equal colours, 21 for black on white)
    // most of a label's background must have with the label's colour.
    float minContrast = 1.6f;
    // Points the words of two neighbouring cells must keep between them.
    float neighbourMargin = 3;
};

std::vector<Finding> check(const engine::Node& root, const Options& options);

// "type#tag/type#tag ..." from the root down, with a label's text in quotes.
std::string describeNode(const engine::Node& node);
// The same without the text: what an allowance names.
std::string nodePath(const engine::Node& node);

// The contrast ratio of two colours by their relative luminance (1 to 21).
float contrastRatio(const unsigned char* rgbA, const unsigned char* rgbB);

}  // namespace layout_check
