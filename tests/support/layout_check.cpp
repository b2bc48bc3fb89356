#include "tests/support/layout_check.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <map>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/director/director.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "src/core/clip_layer.h"

namespace layout_check {

namespace {

std::string typeName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

std::string rectText(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << "," << r.getMinY() << " " << r.size.width << "x" << r.size.height << ")";
    return out.str();
}

bool hasText(const engine::LabelTTF& label) {
    return label.getString().find_first_not_of(" \t\n") != std::string::npos;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
    return inner.getMinX() >= outer.getMinX() - tolerance && inner.getMaxX() <= outer.getMaxX() + tolerance &&
           inner.getMinY() >= outer.getMinY() - tolerance && inner.getMaxY() <= outer.getMaxY() + tolerance;
}

bool overlapBeyond(const engine::Rect& a, const engine::Rect& b, float tolerance) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > tolerance && h > tolerance;
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    const float minX = std::min(a.getMinX(), b.getMinX()), minY = std::min(a.getMinY(), b.getMinY());
    return {minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX, std::max(a.getMaxY(), b.getMaxY()) - minY};
}

engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.nodeToWorldTransform().applyToRect(engine::Rect({0, 0}, size));
}

// A picture a label can sit on: a sprite that draws (a texture, or a solid rectangle of a size).
// A few points square is a holder that places what it holds, not a picture.
bool isPicture(const engine::Node& node) {
    if (dynamic_cast<const engine::LabelTTF*>(&node) != nullptr) return false;
    if (dynamic_cast<const engine::Sprite*>(&node) == nullptr) return false;
    constexpr float kHolderSide = 4;
    return node.getContentSize().width > kHolderSide && node.getContentSize().height > kHolderSide;
}

// The panel a label belongs to: the nearest layer above it, or the nearest empty sprite that only
// groups what it holds (a box built in pieces); pictures and their captions sit in one panel.
const engine::Node* panelOf(const engine::Node& node) {
    const engine::Node* up = node.getParent();
    while (up != nullptr) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(up);
        if (sprite == nullptr) break;
        const engine::Size size = sprite->getContentSize();
        if (sprite->getTexture() == nullptr && size.width <= 0 && size.height <= 0) break;
        up = up->getParent();
    }
    return up;
}

struct Visited {
    const engine::Node* node;
    engine::Rect rect;  // the node's own rectangle (a label's: its lines)
    int order = 0;      // when the walk met it: later nodes draw over earlier ones
};

bool isMirrored(const engine::AffineTransform& world, bool flipX, bool flipY) {
    const bool negative = world.a * world.d - world.b * world.c < 0;
    return negative != (flipX != flipY);
}

// The drawn picture's pixels under a window rectangle, at most a few thousand of them.
class PixelWindow {
public:
    PixelWindow(const engine::Image& image, engine::Size window) : image_(image) {
        sx_ = image.getWidth() / window.width;
        sy_ = image.getHeight() / window.height;
        height_ = window.height;
    }
    template <class F>
    void forEach(const engine::Rect& r, F&& visit) const {
        const int x0 = std::max(0, int(r.getMinX() * sx_)), x1 = std::min(image_.getWidth(), int(r.getMaxX() * sx_));
        const int y0 = std::max(0, int((height_ - r.getMaxY()) * sy_));
        const int y1 = std::min(image_.getHeight(), int((height_ - r.getMinY()) * sy_));
        if (x1 <= x0 || y1 <= y0) return;
        const int step = std::max(1, int(std::sqrt(float(x1 - x0) * float(y1 - y0) / 4000.0f)));
        const int bpp = image_.bytesPerPixel();
        for (int y = y0; y < y1; y += step) {
            for (int x = x0; x < x1; x += step) {
                const std::size_t at = (std::size_t(y) * image_.getWidth() + x) * bpp;
                visit(image_.getData() + at, at, engine::Point{(x + 0.5f) / sx_, height_ - (y + 0.5f) / sy_});
            }
        }
    }

private:
    const engine::Image& image_;
    float sx_ = 1, sy_ = 1, height_ = 0;
};

float linear(unsigned char channel) {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = i / 255.0f;
            t[i] = c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table[channel];
}

float luminance(const unsigned char* rgb) {
    return 0.2126f * linear(rgb[0]) + 0.7152f * linear(rgb[1]) + 0.0722f * linear(rgb[2]);
}

class Checker {
public:
    explicit Checker(const Options& options) : options_(options) {}

    void walk(const engine::Node& node, std::optional<engine::Rect> clip, const engine::Node* popup,
              bool scrolled = false) {
        if (!node.isVisible()) return;
        if (options_.skipSubtree && options_.skipSubtree(node)) return;
        scrolled = scrolled || (options_.isScrolled && options_.isScrolled(node));
        if (!scrolled) drawnNodes_.insert(&node);
        if (scrolled) scrolledNodes_.insert(&node);
        const bool wasScrolled = scrolled_;
        scrolled_ = scrolled;
        // Something still moving or fading in is judged once it has settled; what it holds is
        // judged on its own.
        const bool settled = node.numberOfRunningActions() == 0;
        const engine::Node* wasClipping = clipping_;
        if (const auto* list = dynamic_cast<const ClipLayer*>(&node)) {
            const engine::Rect window = list->getRect();
            if (!clip) checkInWindow(node, window);
            if (!scrolled && (!options_.isList || options_.isList(node)))
                lists_.push_back({&node, clip ? intersection(window, *clip) : window});
            clip = window;
            clipping_ = &node;
        }
        // Popups are not looked for inside a popup, so the one being walked is the last pushed.
        if (popup == nullptr && options_.isPopup && options_.isPopup(node)) {
            popups_.push_back({&node, {}, {}});
            popup = &node;
        }
        // In drawing order: children below the node, the node, the children over it.
        const std::vector<engine::Node*>& children = node.getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i) walk(*children[i], clip, popup, scrolled);
        scrolled_ = scrolled;
        noteCover(node);
        drawnAt_[&node] = {++order_, clip};
        if (settled) visitOwn(node, clip, popup);
        for (; i < children.size(); ++i) walk(*children[i], clip, popup, scrolled);
        scrolled_ = wasScrolled;
        clipping_ = wasClipping;
    }

    // Every opaque picture drawn, however thin and whether or not it has settled (a tutorial's
    // nodding hand, the edges of its hole): what it covers is not what text under it is read against.
    void noteCover(const engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite == nullptr || dynamic_cast<const engine::LabelTTF*>(&node) != nullptr || sprite->getOpacity() < 255)
            return;
        const engine::Rect r = worldRect(node);
        if (r.size.width > 0 && r.size.height > 0) covers_.push_back({&node, r, ++order_});
    }

    void visitOwn(const engine::Node& node, std::optional<engine::Rect> clip, const engine::Node* popup) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
            if (hasText(*label) && label->getOpacity() > 0) visitLabel(*label, clip, popup);
            return;
        }
        // A window-wide dim under a box: what it darkens is not there to be read.
        // A nearly opaque one is a box's back that hides what lies under it.
        if (const auto* dim = dynamic_cast<const engine::LayerColor*>(&node)) {
            const engine::Rect r = worldRect(node);
            if (dim->getOpacity() > 0 && r.size.width > 0 && r.size.height > 0) fills_.push_back({&node, r, ++order_});
            const engine::Size window = options_.window;
            if (dim->getOpacity() >= kDimOpacity && r.size.width >= window.width - options_.tolerance &&
                r.size.height >= window.height - options_.tolerance)
                lastDim_ = ++order_;
            if (dim->getOpacity() >= kBackOpacity) {
                backs_.push_back({&node, r, ++order_});
                if (popup != nullptr) popups_.back().bodies.push_back(backs_.back());
            }
            if (dim->getOpacity() >= kDimOpacity) veils_.push_back({&node, r, ++order_});
            return;
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite == nullptr || sprite->getOpacity() == 0) return;
        const engine::Rect rect = worldRect(node);
        // A line a point or two across (a border, a separator) draws too, though it holds nothing.
        if (rect.size.width > 0 && rect.size.height > 0) drawnPictures_.push_back({&node, rect, ++order_});
        if (!isPicture(node)) return;
        if (!clip) checkInWindow(node, rect);
        if (popup != nullptr && !clip) popups_.back().parts.push_back({&node, rect});
        if (sprite->getOpacity() == 255) {
            pictures_.push_back({&node, rect, ++order_});
            if (popup != nullptr) popups_.back().bodies.push_back(pictures_.back());
        }
        if (options_.isFramePiece && options_.isFramePiece(*sprite)) framePieces_[node.getParent()].push_back(rect);
        if (options_.carriesWords && isMirrored(node.nodeToWorldTransform(), sprite->isFlipX(), sprite->isFlipY()) &&
            options_.carriesWords(*sprite))
            add(Kind::MirroredPicture, node, rect);
    }

    std::vector<Finding> finish(const engine::Node& root) {
        root_ = &root;
        for (const Visited& label : labels_) {
            if (hidden(label)) hidden_.insert(label.node);
        }
        checkOverlaps();
        checkCovered();
        checkCoveredByLaterPanels();
        checkContrast();
        checkPopups();
        checkPopupBodies();
        checkNeighbours();
        checkFrames();
        checkTaps();
        checkCoveredTaps();
        checkOverlappingTaps();
        checkLists();
        checkOverlappingPictures();
        checkWordsOnLines();
        checkSeams();
        checkFrameBands();
        return std::move(findings_);
    }

private:
    struct Popup {
        const engine::Node* node;
        std::vector<Visited> parts;
        std::vector<Visited> bodies;  // its opaque pictures and backs, in drawing order
    };
    struct Drawn {
        int order = 0;
        std::optional<engine::Rect> clip;  // the window of the list it lies in
    };

    void add(Kind kind, const engine::Node& node, const engine::Rect& where, const engine::Node* other = nullptr) {
        findings_.push_back(
            {kind, nodePath(node), describeNode(node), other ? describeNode(*other) : std::string(), where});
    }

    void checkInWindow(const engine::Node& node, const engine::Rect& rect) {
        if (scrolled_) return;
        const engine::Size window = options_.window;
        if (rect.size.width <= 0 || rect.size.height <= 0) return;
        // Backgrounds wider or taller than the window are meant to pass its edges.
        if (rect.size.width > window.width + options_.tolerance || rect.size.height > window.height + options_.tolerance)
            return;
        const engine::Rect screen({0, 0}, window);
        if (!rect.intersectsRect(screen)) return;  // parked off screen, not drawn
        if (!inside(rect, screen, options_.tolerance)) add(Kind::OutsideWindow, node, rect);
    }

    // Words are never a background: any of them past the window's edge is lost to the player,
    // whatever the size of the label or the list window it lies in.
    void checkWordsInWindow(const engine::LabelTTF& label, const engine::Rect& text) {
        if (scrolled_) return;
        const engine::Rect screen({0, 0}, options_.window);
        if (!text.intersectsRect(screen)) return;  // parked off screen, not drawn
        if (!inside(text, screen, options_.tolerance)) add(Kind::OutsideWindow, label, text);
    }

    // A list cuts the words of a cell it shows only where it scrolls them away: past its far end,
    // or past its leading edge once the player has scrolled. Across the axis it scrolls along,
    // or at its leading edge while it rests at its start, the player cannot bring them back.
    void checkCutByList(const engine::LabelTTF& label, const engine::Rect& text, const engine::Rect& window) {
        if (scrolled_ || clipping_ == nullptr) return;
        if (options_.isList && !options_.isList(*clipping_)) return;
        const float t = options_.tolerance;
        // Words beside the window in a row it shows are lost however far they lie from its edge.
        const bool inRow = text.getMaxY() > window.getMinY() + t && text.getMinY() < window.getMaxY() - t;
        const bool inColumn = text.getMaxX() > window.getMinX() + t && text.getMinX() < window.getMaxX() - t;
        const bool across = inRow && (text.getMinX() < window.getMinX() - t || text.getMaxX() > window.getMaxX() + t);
        const bool atStart = inColumn && text.getMinY() < window.getMaxY() - t && text.getMaxY() > window.getMaxY() + t &&
                             options_.listAtStart && options_.listAtStart(*clipping_);
        if (across || atStart) add(Kind::TextCutByList, label, text, clipping_);
    }

    void visitLabel(const engine::LabelTTF& label, std::optional<engine::Rect> clip, const engine::Node* popup) {
        const engine::AffineTransform world = label.nodeToWorldTransform();
        const engine::Rect text = world.applyToRect(label.getTextRect());
        if (text.size.width <= 0 || text.size.height <= 0) return;
        // A label a list has scrolled wholly or partly out of its window is not judged further.
        if (clip && !inside(text, *clip, options_.tolerance)) {
            checkCutByList(label, text, *clip);
            return;
        }
        if (world.a * world.d - world.b * world.c < 0 || label.isFlipX() || label.isFlipY())
            add(Kind::MirroredLabel, label, text);
        checkWordsInWindow(label, text);
        labels_.push_back({&label, text, ++order_});
        if (popup != nullptr && !clip) popups_.back().parts.push_back({&label, text});

        // A caption belongs to the nearest picture above it (its button, cell or badge), wherever
        // its anchor lies: moved off that picture it is off its button.
        const engine::Node* branch = &label;
        for (const engine::Node* up = label.getParent(); up != nullptr; branch = up, up = up->getParent()) {
            if (!isPicture(*up) || static_cast<const engine::Sprite*>(up)->getOpacity() == 0) continue;
            const engine::Rect holder = holderArea(*up, *branch);
            if (!inside(text, holder, options_.tolerance)) add(Kind::TextOutsideHolder, label, text, up);
            checkOnPictureOfCell(label, text, *up, *branch);
            break;
        }
    }

    // A caption placed on a picture inside its cell (a name on a portrait's disc) must stay on it:
    // the topmost opaque picture of the cell drawn under the label's anchor and its middle (a caption
    // set below an icon, its anchor at the icon's edge, is not on it), the pieces that make
    // the cell's own picture larger (a banner's middles beside its cap) aside.
    void checkOnPictureOfCell(const engine::LabelTTF& label, const engine::Rect& text, const engine::Node& cell,
                              const engine::Node& branch) {
        const engine::Point anchor = label.convertToWorldSpace(label.getAnchorPointInPoints());
        const engine::Rect cellRect = worldRect(cell);
        std::unordered_set<const engine::Node*> ownPieces{&cell};
        for (const engine::Node* piece : cell.getChildren()) {
            if (piece == &branch) break;
            if (!inside(worldRect(*piece), cellRect, options_.tolerance)) ownPieces.insert(piece);
        }
        for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it) {
            const engine::Point middle{text.getMidX(), text.getMidY()};
            if (!it->rect.containsPoint(anchor) || !it->rect.containsPoint(middle) || !isBelow(*it->node, cell)) continue;
            if (ownPieces.count(it->node) == 0 && !inside(text, it->rect, options_.tolerance))
                add(Kind::TextOffPicture, label, text, it->node);
            return;
        }
    }

    static bool isBelow(const engine::Node& node, const engine::Node& ancestor) {
        for (const engine::Node* up = &node; up != nullptr; up = up->getParent()) {
            if (up == &ancestor) return true;
        }
        return false;
    }

    // A picture built in pieces (a banner's caps and middles, a plate under a figure) is its own
    // picture and the pieces it draws under the label's branch.
    static engine::Rect holderArea(const engine::Node& picture, const engine::Node& branch) {
        engine::Rect area = worldRect(picture);
        for (const engine::Node* piece : picture.getChildren()) {
            if (piece == &branch) break;
            if (!piece->isVisible() || !isPicture(*piece)) continue;
            if (static_cast<const engine::Sprite*>(piece)->getOpacity() == 0) continue;
            area = unite(area, worldRect(*piece));
        }
        return area;
    }

    bool havePixels() const {
        return options_.drawn != nullptr && options_.backdrop != nullptr &&
               options_.drawn->getWidth() == options_.backdrop->getWidth() &&
               options_.drawn->getHeight() == options_.backdrop->getHeight() &&
               options_.drawn->bytesPerPixel() == options_.backdrop->bytesPerPixel();
    }

    // A label a picture of another panel drawn after it covers whole (a box opened over a screen)
    // is not seen; with pixels, a label none of whose text shows in the drawn stage is not seen.
    bool hidden(const Visited& label) const {
        if (havePixels()) {
            const float ink = inkShare(label.rect, label.order);
            if (ink >= 0 && ink < 0.005f) return true;
        }
        // A sliver of text beside the box (narrower than half a line) shows no word.
        const float sliver = std::min(label.rect.size.height, options_.tolerance * 6) / 2;
        const engine::Node* panel = panelOf(*label.node);
        for (const std::vector<Visited>* covers : {&pictures_, &backs_}) {
            for (const Visited& picture : *covers) {
                if (picture.order > label.order && panelOf(*picture.node) != panel &&
                    inside(label.rect, picture.rect, sliver))
                    return true;
            }
        }
        return false;
    }

    void checkOverlaps() {
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            for (std::size_t j = i + 1; j < labels_.size(); ++j) {
                const Visited& a = labels_[i];
                const Visited& b = labels_[j];
                // Labels of two panels meet where a box opened over a screen lets the screen's
                // words run through its own.
                if (hidden_.count(a.node) != 0 || hidden_.count(b.node) != 0) continue;
                if (!overlapBeyond(a.rect, b.rect, options_.tolerance) || boxedBetween(a, b)) continue;
                add(Kind::LabelsOverlap, *a.node, a.rect, b.node);
            }
        }
    }

    // Where the later label meets the earlier one, a picture of another panel drawn between them
    // hides the earlier one's text (a box opened over a screen, its words on it); with pixels, the
    // earlier text must not show where that picture lies.
    bool boxedBetween(const Visited& a, const Visited& b) const {
        const engine::Rect overlap = intersection(a.rect, b.rect);
        const engine::Node* panel = panelOf(*a.node);
        // The pictures between the two over the earlier text: a box tiled from pieces (none of
        // which holds the whole meeting) hides it as one picture would, where its pieces together
        // close over the meeting.
        std::vector<engine::Rect> pieces;
        float minX = a.rect.getMaxX(), minY = a.rect.getMaxY(), maxX = a.rect.getMinX(), maxY = a.rect.getMinY();
        int first = b.order;
        for (const std::vector<Visited>* covers : {&pictures_, &backs_}) {
            for (const Visited& picture : *covers) {
                if (picture.order < a.order || picture.order > b.order || panelOf(*picture.node) == panel) continue;
                if (inside(overlap, picture.rect, options_.tolerance)) {
                    if (!havePixels()) return true;
                    const engine::Rect under = intersection(a.rect, picture.rect);
                    if (inkShare(under, picture.order) >= 0 && !showsThrough(a, under, picture.order)) return true;
                }
                if (!a.rect.intersectsRect(picture.rect)) continue;
                minX = std::min(minX, picture.rect.getMinX());
                minY = std::min(minY, picture.rect.getMinY());
                maxX = std::max(maxX, picture.rect.getMaxX());
                maxY = std::max(maxY, picture.rect.getMaxY());
                pieces.push_back(picture.rect);
                first = std::min(first, picture.order);
            }
        }
        if (pieces.size() < 2 || !coveredByPieces(overlap, pieces)) return false;
        if (!havePixels()) return true;
        // With pixels, the earlier text must not show where the pieces over it lie; where later
        // words lie over all of it, its pixels cannot tell, and the pieces' cover holds.
        const engine::Rect under = intersection(a.rect, {minX, minY, maxX - minX, maxY - minY});
        return inkShare(under, first) < 0 || !showsThrough(a, under, first);
    }

    // The share of pixels in a window rectangle where the stage drawn with labels differs from the
    // one drawn without (where text shows), leaving out what labels drawn after `order` cover;
    // negative when nothing is left to judge.
    float inkShare(const engine::Rect& r, int order) const {
        const unsigned char* under = options_.backdrop->getData();
        int differing = 0, all = 0;
        PixelWindow(*options_.drawn, options_.window).forEach(r, [&](const unsigned char* px, std::size_t at,
                                                                     engine::Point where) {
            for (const Visited& label : labels_) {
                if (label.order > order && label.rect.containsPoint(where)) return;
            }
            ++all;
            const unsigned char* b = under + at;
            if (std::abs(px[0] - b[0]) + std::abs(px[1] - b[1]) + std::abs(px[2] - b[2]) > 48) ++differing;
        });
        return all > 0 ? float(differing) / float(all) : -1.0f;
    }

    // Whether the label's lines show through the picture over them: where the picture lies, the
    // text shows about as densely as over the rest of the label. Without pixels, an opaque sprite
    // covers.
    bool showsThrough(const Visited& label, const engine::Rect& overlap, int pictureOrder) const {
        if (!havePixels()) return false;
        const float whole = inkShare(label.rect, label.order);
        const float there = inkShare(overlap, pictureOrder);
        return whole > 0 && there >= 0.25f * whole;
    }

    engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) const {
        const float minX = std::max(a.getMinX(), b.getMinX()), minY = std::max(a.getMinY(), b.getMinY());
        return {minX, minY, std::min(a.getMaxX(), b.getMaxX()) - minX, std::min(a.getMaxY(), b.getMaxY()) - minY};
    }

    void checkCovered() {
        for (const Visited& label : labels_) {
            const engine::Node* panel = panelOf(*label.node);
            for (const Visited& picture : pictures_) {
                if (picture.order < label.order || panelOf(*picture.node) != panel) continue;
                // A column the player scrolls passes under the caps that end it.
                if (scrolledNodes_.count(label.node) != 0 && scrolledNodes_.count(picture.node) == 0) continue;
                if (!overlapBeyond(label.rect, picture.rect, options_.tolerance)) continue;
                // A speck smaller than half a line's height (a holder, a corner) hides no word.
                const engine::Rect overlap = intersection(label.rect, picture.rect);
                const float speck = std::min(label.rect.size.height, options_.tolerance * 6) / 2;
                if (overlap.size.width < speck || overlap.size.height < speck) continue;
                if (showsThrough(label, overlap, picture.order)) continue;
                add(Kind::LabelUnderPicture, *label.node, label.rect, picture.node);
                covered_.insert(label.node);
                break;
            }
        }
    }

    // A screen or a popup built of several panels: a picture of a later one (a ribbon, a head strip,
    // a sheet beside) that cuts a label of an earlier one hides words as its own picture would. A
    // label wholly covered is a page or a box laid over by design, and a window-wide picture or dim
    // over the screen puts what lies under it out of play.
    void checkCoveredByLaterPanels() {
        const engine::Size window = options_.window;
        for (const Visited& label : labels_) {
            if (hidden_.count(label.node) != 0 || covered_.count(label.node) != 0) continue;
            const engine::Node* panel = panelOf(*label.node);
            const engine::Node* screen = screenOf(*label.node);
            for (const Visited& picture : pictures_) {
                if (picture.order < label.order || panelOf(*picture.node) == panel || screenOf(*picture.node) != screen)
                    continue;
                if (picture.rect.size.width >= window.width - options_.tolerance &&
                    picture.rect.size.height >= window.height - options_.tolerance)
                    continue;
                if (scrolledNodes_.count(label.node) != 0 && scrolledNodes_.count(picture.node) == 0) continue;
                if (!overlapBeyond(label.rect, picture.rect, options_.tolerance)) continue;
                const engine::Rect overlap = intersection(label.rect, picture.rect);
                const float speck = std::min(label.rect.size.height, options_.tolerance * 6) / 2;
                if (overlap.size.width < speck || overlap.size.height < speck) continue;
                if (lastDimBetween(label.order, picture.order) || showsThrough(label, overlap, picture.order)) continue;
                add(Kind::LabelUnderPanel, *label.node, label.rect, picture.node);
                covered_.insert(label.node);
                break;
            }
        }
    }

    // The screen a node belongs to: the popup above it, or else the child of the stage's root that
    // holds it (a screen, a box opened over it, a tutorial's layer).
    const engine::Node* screenOf(const engine::Node& node) const {
        const engine::Node* top = &node;
        for (const engine::Node* up = &node; up != nullptr && up != root_; up = up->getParent()) {
            if ((options_.isPopup && options_.isPopup(*up)) || isOverlay(*up)) return up;
            top = up;
        }
        return top;
    }

    bool isOverlay(const engine::Node& node) const { return options_.isOverlay && options_.isOverlay(node); }

    bool inOverlay(const engine::Node& node) const {
        for (const engine::Node* up = &node; up != nullptr; up = up->getParent()) {
            if (isOverlay(*up)) return true;
        }
        return false;
    }

    // Half the pixels under a label's lines, in the stage drawn without labels, must stand off its
    // colour (blended by its opacity) by the least contrast.
    void checkContrast() {
        if (options_.backdrop == nullptr) return;
        const PixelWindow pixels(*options_.backdrop, options_.window);
        for (const Visited& label : labels_) {
            if (covered_.count(label.node) != 0 || hidden_.count(label.node) != 0 || label.order < lastDim_) continue;
            const auto& text = static_cast<const engine::LabelTTF&>(*label.node);
            const engine::Color3B colour = text.getColor();
            const float alpha = text.getOpacity() / 255.0f;
            // What another panel draws over the text later (a tutorial's hand, frame or dimmer
            // bands) covers it; it is not what the text is read against.
            std::vector<engine::Rect> over;
            const engine::Node* panel = panelOf(*label.node);
            for (const std::vector<Visited>* covers : {&covers_, &backs_, &veils_}) {
                for (const Visited& cover : *covers) {
                    if (cover.order > label.order && panelOf(*cover.node) != panel) over.push_back(cover.rect);
                }
            }
            std::vector<float> ratios;
            pixels.forEach(label.rect, [&](const unsigned char* px, std::size_t, engine::Point where) {
                for (const engine::Rect& r : over) {
                    if (r.containsPoint(where)) return;
                }
                const unsigned char ink[3] = {
                    static_cast<unsigned char>(colour.r * alpha + px[0] * (1 - alpha)),
                    static_cast<unsigned char>(colour.g * alpha + px[1] * (1 - alpha)),
                    static_cast<unsigned char>(colour.b * alpha + px[2] * (1 - alpha))};
                ratios.push_back(contrastRatio(ink, px));
            });
            if (ratios.empty()) continue;
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            const float median = ratios[ratios.size() / 2];
            if (median < options_.minContrast) {
                add(Kind::LowContrast, *label.node, label.rect);
                std::ostringstream measured;
                measured << "contrast " << median << " to the colour (" << int(colour.r) << "," << int(colour.g) << ","
                         << int(colour.b) << ")";
                findings_.back().other = measured.str();
            }
        }
    }

    // A popup's frame is what its pictures cover together (frames are often drawn in pieces), the
    // full-window dim layers aside; every label of its panel must lie inside it.
    void checkPopups() {
        const engine::Size window = options_.window;
        for (const Popup& popup : popups_) {
            std::optional<engine::Rect> frame;
            for (const Visited& part : popup.parts) {
                const engine::Rect& r = part.rect;
                if (dynamic_cast<const engine::LabelTTF*>(part.node) != nullptr) continue;
                if (r.size.width >= window.width - options_.tolerance && r.size.height >= window.height - options_.tolerance)
                    continue;
                frame = frame ? unite(*frame, r) : r;
            }
            if (!frame) continue;
            for (const Visited& part : popup.parts) {
                if (dynamic_cast<const engine::LabelTTF*>(part.node) == nullptr) continue;
                if (inside(part.rect, *frame, options_.tolerance)) continue;
                add(Kind::PopupFrame, *part.node, part.rect, popup.node);
                outsideFrame_.insert(part.node);
            }
        }
    }

    // A box over the screen is read on its own pictures: where none of them, drawn before the label,
    // lies under a point of its lines, the screen behind runs through its words.
    void checkPopupBodies() {
        for (const Popup& popup : popups_) {
            for (const Visited& part : popup.parts) {
                if (dynamic_cast<const engine::LabelTTF*>(part.node) == nullptr || hidden_.count(part.node) != 0 ||
                    outsideFrame_.count(part.node) != 0)
                    continue;
                const auto& label = std::find_if(labels_.begin(), labels_.end(), [&](const Visited& v) { return v.node == part.node; });
                if (label == labels_.end()) continue;
                const engine::Rect& r = label->rect;
                bool backed = true;
                for (int i = 0; i < 4 && backed; ++i) {
                    for (int j = 0; j < 3 && backed; ++j) {
                        const engine::Point at{r.getMinX() + r.size.width * (i + 0.5f) / 4, r.getMinY() + r.size.height * (j + 0.5f) / 3};
                        backed = std::any_of(popup.bodies.begin(), popup.bodies.end(), [&](const Visited& body) {
                            return body.order < label->order && body.rect.containsPoint(at) && opaqueAt(*body.node, at);
                        });
                    }
                }
                if (!backed) add(Kind::PopupSeeThrough, *label->node, r, popup.node);
            }
        }
    }

    // Whether the node draws an opaque pixel at the window point: a colour layer and a solid
    // rectangle do; a picture where its texture's pixel there is (nearly) opaque.
    bool opaqueAt(const engine::Node& node, engine::Point at) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite == nullptr) return true;
        return textureAlphaAt(*sprite, at) >= kBackOpacity;
    }

    // The alpha of the texture's pixel a sprite draws at the window point (255 for a solid
    // rectangle or a picture without alpha), 0 outside the part it draws.
    int textureAlphaAt(const engine::Sprite& sprite, engine::Point at) {
        const engine::Size size = sprite.getContentSize();
        engine::Point p = sprite.convertToNodeSpace(at);
        if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height) return 0;
        if (sprite.getTexture() == nullptr) return 255;
        auto cached = pixelsOf_.find(sprite.getTexture());
        if (cached == pixelsOf_.end()) cached = pixelsOf_.emplace(sprite.getTexture(), sprite.getTexture()->readPixels()).first;
        const engine::Image* image = cached->second.get();
        if (image == nullptr || !image->hasAlpha()) return 255;
        if (sprite.isFlipX()) p.x = size.width - p.x;
        if (!sprite.isFlipY()) p.y = size.height - p.y;  // rows run top to bottom
        const float scale = engine::Director::shared()->getContentScaleFactor();
        const engine::Rect& part = sprite.getTextureRect();
        const int x = int((part.origin.x + p.x) * scale), y = int((part.origin.y + p.y) * scale);
        if (x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return 0;
        return image->getData()[(std::size_t(y) * image->getWidth() + x) * 4 + 3];
    }

    // How much of what lies behind a sprite it hides at the window point (0 to 1): its texture's
    // alpha times its own opacity.
    float coverAt(const engine::Node& node, engine::Point at) {
        if (const auto* fill = dynamic_cast<const engine::LayerColor*>(&node))
            return worldRect(node).containsPoint(at) ? float(fill->getOpacity()) / 255.0f : 0.0f;
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (sprite == nullptr) return 0;
        return float(textureAlphaAt(*sprite, at)) / 255.0f * float(sprite->getOpacity()) / 255.0f;
    }

    // Pictures a player taps, of one panel (the tabs of a row, the buttons of a bar), must not lie
    // over each other where both draw: the one on top hides part of the other. A picture holding
    // the whole of the other is its background (a card under its button).
    void checkOverlappingPictures() {
        if (!options_.tapTargets) return;
        std::vector<const Visited*> tapped;
        std::unordered_set<const engine::Node*> seen;
        for (const TapTarget& target : options_.tapTargets()) {
            if (target.node == nullptr || !seen.insert(target.node).second) continue;
            for (const Visited& picture : drawnPictures_) {
                if (picture.node == target.node) tapped.push_back(&picture);
            }
        }
        std::sort(tapped.begin(), tapped.end(), [](const Visited* a, const Visited* b) { return a->order < b->order; });
        for (std::size_t i = 0; i < tapped.size(); ++i) {
            for (std::size_t j = i + 1; j < tapped.size(); ++j) {
                const Visited& under = *tapped[i];
                const Visited& over = *tapped[j];
                if (panelOf(*under.node) != panelOf(*over.node) || isBelow(*under.node, *over.node) ||
                    isBelow(*over.node, *under.node))
                    continue;
                if (!overlapBeyond(under.rect, over.rect, options_.tolerance)) continue;
                if (inside(under.rect, over.rect, options_.tolerance) || inside(over.rect, under.rect, options_.tolerance))
                    continue;
                const engine::Rect both = intersection(under.rect, over.rect);
                int drawnByBoth = 0;
                forGrid(both, 6, [&](engine::Point at) {
                    if (coverAt(*under.node, at) > 0.25f && coverAt(*over.node, at) > 0.25f) ++drawnByBoth;
                });
                if (drawnByBoth >= 3) add(Kind::PicturesOverlap, *under.node, both, over.node);
            }
        }
    }

    // Points spread evenly over a rectangle, `n` along each side.
    template <class F>
    static void forGrid(const engine::Rect& r, int n, F&& visit) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                visit(engine::Point{r.getMinX() + r.size.width * (i + 0.5f) / n, r.getMinY() + r.size.height * (j + 0.5f) / n});
        }
    }

    // A thin picture or colour of the label's panel, or of a panel holding it (a border, a
    // separator, a frame's edge band), must not run through its words, under them or over them:
    // the line crosses the middle of the lines, not only their edge, along more than half a line's
    // height. A box drawn between the two over the crossing hides the line.
    void checkWordsOnLines() {
        for (const Visited& label : labels_) {
            if (hidden_.count(label.node) != 0 || covered_.count(label.node) != 0) continue;
            const engine::Rect& text = label.rect;
            const float depth = text.size.height * 0.25f;
            const engine::Rect core(text.getMinX() + depth, text.getMinY() + depth, text.size.width - 2 * depth,
                                    text.size.height - 2 * depth);
            if (core.size.width <= 0 || core.size.height <= 0) continue;
            bool told = false;
            for (const std::vector<Visited>* drawn : {&drawnPictures_, &fills_}) {
                for (const Visited& line : *drawn) {
                    if (told || !isLine(line) || !overlapBeyond(line.rect, core, 0)) continue;
                    const engine::Node* panel = panelOf(*line.node);
                    if (panel == nullptr || !isBelow(*label.node, *panel) || isBelow(*label.node, *line.node)) continue;
                    const engine::Rect crossing = intersection(line.rect, core);
                    if (line.order < label.order && hiddenBetween(crossing, line, label.order)) continue;
                    int shown = 0;
                    forGrid(crossing, 4, [&](engine::Point at) { shown += coverAt(*line.node, at) > 0.5f; });
                    if (shown < 4) continue;
                    add(Kind::WordsOnLine, *label.node, text, line.node);
                    told = true;
                }
            }
        }
    }

    bool hiddenBetween(const engine::Rect& r, const Visited& line, int to) const {
        for (const std::vector<Visited>* covers : {&pictures_, &backs_}) {
            for (const Visited& picture : *covers) {
                if (picture.node != line.node && picture.order > line.order && picture.order < to && inside(r, picture.rect, 0))
                    return true;
            }
        }
        return false;
    }

    // A line: a picture or colour at most a few points across and many times as long; or a piece
    // of a frame that is an edge band (long and narrow).
    bool isLine(const Visited& picture) const {
        const float thin = std::min(picture.rect.size.width, picture.rect.size.height);
        const float length = std::max(picture.rect.size.width, picture.rect.size.height);
        if (thin <= kLineWidth && length >= 4 * thin) return true;
        const auto* sprite = dynamic_cast<const engine::Sprite*>(picture.node);
        return sprite != nullptr && options_.isFramePiece && thin <= kBandWidth && length >= 3 * thin &&
               options_.isFramePiece(*sprite);
    }

    // Pieces of one frame or plate (slices of one texture under one parent, or under its first
    // slice) that overlap where both are partly see-through draw that band twice, hiding more of
    // what lies behind than either: a seam.
    void checkSeams() {
        std::map<std::pair<const engine::Node*, const engine::Texture2D*>, std::vector<const Visited*>> pieces;
        for (const Visited& picture : drawnPictures_) {
            const auto* sprite = static_cast<const engine::Sprite*>(picture.node);
            if (sprite->getTexture() == nullptr) continue;
            // A plate's first slice may hold the others: the group is the slices under one parent
            // and those under a slice of the same texture.
            const engine::Node* first = picture.node;
            while (const auto* up = dynamic_cast<const engine::Sprite*>(first->getParent())) {
                if (up->getTexture() != sprite->getTexture()) break;
                first = up;
            }
            if (first->getParent() == nullptr) continue;
            pieces[{first->getParent(), sprite->getTexture()}].push_back(&picture);
        }
        for (const auto& [key, group] : pieces) {
            for (std::size_t i = 0; i < group.size(); ++i) {
                for (std::size_t j = i + 1; j < group.size(); ++j) {
                    const Visited& a = *group[i];
                    const Visited& b = *group[j];
                    if (!a.rect.intersectsRect(b.rect)) continue;
                    const engine::Rect both = intersection(a.rect, b.rect);
                    // Slices side by side share a band far narrower than either; more is a
                    // picture laid over another.
                    const float band = std::min(both.size.width, both.size.height);
                    const float thinner = std::min({a.rect.size.width, a.rect.size.height, b.rect.size.width, b.rect.size.height});
                    if (band <= 0.05f || band > thinner / 3) continue;
                    int doubled = 0, drawn = 0;
                    forGrid(both, 6, [&](engine::Point at) {
                        const float first = coverAt(*a.node, at), second = coverAt(*b.node, at);
                        if (std::max(first, second) <= 0.05f) return;
                        ++drawn;
                        const float together = first + second * (1 - first);
                        if (together - std::max(first, second) > kSeamGain) ++doubled;
                    });
                    if (drawn == 0 || doubled * 2 < drawn) continue;
                    if (!havePixels() || seamShows(both)) add(Kind::Seam, *b.node, both, a.node);
                }
            }
        }
    }

    // Whether the stage's pixels show the seam: those whose middles lie in the band (drawn by both
    // pieces; a band narrower than a pixel may hold none) set off from the pixels just beside it on
    // both sides, along most of its length.
    bool seamShows(const engine::Rect& band) const {
        const engine::Image& image = *options_.backdrop;
        const float sx = float(image.getWidth()) / options_.window.width, sy = float(image.getHeight()) / options_.window.height;
        const bool upright = band.size.width <= band.size.height;
        const float lo = upright ? band.getMinX() * sx : (options_.window.height - band.getMaxY()) * sy;
        const float hi = upright ? band.getMaxX() * sx : (options_.window.height - band.getMinY()) * sy;
        const int first = int(std::ceil(lo - 0.5f)), last = int(std::floor(hi - 0.5f));
        if (first > last) return false;
        const float from = upright ? (options_.window.height - band.getMaxY()) * sy : band.getMinX() * sx;
        const float length = (upright ? band.size.height * sy : band.size.width * sx);
        const int bpp = image.bytesPerPixel();
        const auto sum = [&](int across, int along) {
            const int x = upright ? across : along, y = upright ? along : across;
            if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return -1;
            const unsigned char* p = image.getData() + (std::size_t(y) * image.getWidth() + x) * bpp;
            return p[0] + p[1] + p[2];
        };
        int rows = 0, setOff = 0;
        for (int k = 0; k < 8; ++k) {
            const int along = int(from + length * (0.2f + 0.6f * (k + 0.5f) / 8));
            const int seam = sum(first, along), before = sum(first - 2, along), after = sum(last + 2, along);
            if (seam < 0 || before < 0 || after < 0) continue;
            ++rows;
            // Drawn twice, a see-through plate shows more of its own colour: darker over a light
            // ground, lighter over a dark one.
            if ((before - seam > kSeamStep && after - seam > kSeamStep) || (seam - before > kSeamStep && seam - after > kSeamStep))
                ++setOff;
        }
        return rows > 0 && setOff * 2 >= rows;
    }

    // A popup's frame (its largest picture, or the pieces of a frame together) hides the screen
    // behind along its bands: where the popup's pictures together let much of the screen through
    // along one edge, away from the corners a frame may round off, the screen runs through the band.
    void checkFrameBands() {
        std::vector<std::pair<const engine::Node*, engine::Rect>> frames;
        const engine::Size window = options_.window;
        for (const Popup& popup : popups_) {
            const Visited* largest = nullptr;
            for (const Visited& part : popup.parts) {
                if (dynamic_cast<const engine::LabelTTF*>(part.node) != nullptr || !isPicture(*part.node)) continue;
                const engine::Rect& r = part.rect;
                if (r.size.width >= window.width - options_.tolerance && r.size.height >= window.height - options_.tolerance)
                    continue;
                if (largest == nullptr || r.size.width * r.size.height > largest->rect.size.width * largest->rect.size.height)
                    largest = &part;
            }
            if (largest != nullptr) frames.push_back({popup.node, largest->rect});
        }
        for (const auto& [parent, rects] : framePieces_) {
            if (rects.size() < 3) continue;
            engine::Rect all = rects.front();
            for (const engine::Rect& r : rects) all = unite(all, r);
            frames.push_back({parent, all});
        }
        for (const auto& [owner, frame] : frames) {
            std::vector<const Visited*> own;
            for (const std::vector<Visited>* drawn : {&drawnPictures_, &fills_}) {
                for (const Visited& picture : *drawn) {
                    if (isBelow(*picture.node, *owner) && overlapBeyond(picture.rect, frame, 0)) own.push_back(&picture);
                }
            }
            const auto hides = [&](engine::Point at) {
                float through = 1;
                for (const Visited* picture : own) through *= 1 - coverAt(*picture->node, at);
                return 1 - through;
            };
            checkBands(*owner, frame, hides);
        }
    }

    template <class Hides>
    void checkBands(const engine::Node& owner, const engine::Rect& frame, Hides&& hides) {
        constexpr int kAlong = 12;
        const float corner = std::max(16.0f, 0.15f * std::min(frame.size.width, frame.size.height));
        for (int edge = 0; edge < 4; ++edge) {
            const bool across = edge < 2;  // the top and bottom bands run across
            const float length = across ? frame.size.width : frame.size.height;
            if (length <= 2 * corner) continue;
            int open = 0, all = 0;
            for (const float depth : {4.0f, 8.0f}) {
                for (int k = 0; k < kAlong; ++k) {
                    const float s = corner + (length - 2 * corner) * (k + 0.5f) / kAlong;
                    const float x = across ? frame.getMinX() + s : edge == 2 ? frame.getMinX() + depth : frame.getMaxX() - depth;
                    const float y = !across ? frame.getMinY() + s : edge == 0 ? frame.getMaxY() - depth : frame.getMinY() + depth;
                    const engine::Point at{x, y};
                    ++all;
                    open += hides(at) < kBandCover;
                }
            }
            if (open * 4 >= all) {
                const float d = 8;
                const engine::Rect band =
                    across ? engine::Rect(frame.getMinX(), edge == 0 ? frame.getMaxY() - d : frame.getMinY(), frame.size.width, d)
                           : engine::Rect(edge == 2 ? frame.getMinX() : frame.getMaxX() - d, frame.getMinY(), d, frame.size.height);
                add(Kind::FrameSeeThrough, owner, band);
                return;
            }
        }
    }

    // Two labels each inside a cell of its own, the two cells siblings of one kind (the rows or
    // tiles of a list, the cards of a page): their words keep a margin between them.
    void checkNeighbours() {
        const float margin = options_.neighbourMargin;
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            for (std::size_t j = i + 1; j < labels_.size(); ++j) {
                const Visited& a = labels_[i];
                const Visited& b = labels_[j];
                if (hidden_.count(a.node) != 0 || hidden_.count(b.node) != 0) continue;
                if (overlapBeyond(a.rect, b.rect, options_.tolerance)) continue;  // labels that overlap are told already
                const engine::Rect grown(a.rect.getMinX() - margin, a.rect.getMinY() - margin, a.rect.size.width + 2 * margin,
                                         a.rect.size.height + 2 * margin);
                if (!overlapBeyond(grown, b.rect, 0) || !inSiblingCells(*a.node, *b.node)) continue;
                add(Kind::NeighboursTouch, *a.node, a.rect, b.node);
            }
        }
    }

    static bool inSiblingCells(const engine::Node& a, const engine::Node& b) {
        std::vector<const engine::Node*> chainA;
        for (const engine::Node* up = &a; up != nullptr; up = up->getParent()) chainA.push_back(up);
        const engine::Node* branchB = &b;
        for (const engine::Node* up = b.getParent(); up != nullptr; branchB = up, up = up->getParent()) {
            const auto at = std::find(chainA.begin(), chainA.end(), up);
            if (at == chainA.end()) continue;
            if (at == chainA.begin()) return false;
            const engine::Node* branchA = *(at - 1);
            return branchA != &a && branchB != &b && typeid(*branchA) == typeid(*branchB);
        }
        return false;
    }

    // The pieces of one frame that share a row (top or bottom aligned) must meet from its first
    // corner to its last; those that share a column as well, where the column has edge pieces
    // between its corners (a frame whose sides are only a fill has two corners a column apart).
    void checkFrames() {
        const float t = options_.tolerance;
        for (const auto& [parent, pieces] : framePieces_) {
            for (const bool rows : {true, false}) {
                std::vector<bool> seen(pieces.size(), false);
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    if (seen[i]) continue;
                    std::vector<engine::Rect> line;
                    for (std::size_t k = i; k < pieces.size(); ++k) {
                        const engine::Rect& p = pieces[k];
                        const engine::Rect& q = pieces[i];
                        const bool same = rows ? std::abs(p.getMinY() - q.getMinY()) <= t || std::abs(p.getMaxY() - q.getMaxY()) <= t
                                               : std::abs(p.getMinX() - q.getMinX()) <= t || std::abs(p.getMaxX() - q.getMaxX()) <= t;
                        if (!seen[k] && same) {
                            seen[k] = true;
                            line.push_back(p);
                        }
                    }
                    if (line.size() < (rows ? 2u : 3u)) continue;
                    const auto lo = [rows](const engine::Rect& r) { return rows ? r.getMinX() : r.getMinY(); };
                    const auto hi = [rows](const engine::Rect& r) { return rows ? r.getMaxX() : r.getMaxY(); };
                    std::sort(line.begin(), line.end(), [&](const engine::Rect& x, const engine::Rect& y) { return lo(x) < lo(y); });
                    float reached = hi(line[0]);
                    for (std::size_t k = 1; k < line.size(); ++k) {
                        if (lo(line[k]) > reached + t) {
                            const engine::Rect gap = rows ? engine::Rect(reached, line[k].getMinY(), lo(line[k]) - reached, line[k].size.height)
                                                          : engine::Rect(line[k].getMinX(), reached, line[k].size.width, lo(line[k]) - reached);
                            if (!coveredByPieces(gap, pieces)) add(Kind::FrameGap, *parent, gap);
                        }
                        reached = std::max(reached, hi(line[k]));
                    }
                }
            }
        }
    }

    // Whether other pieces of the frame (a row of fill set a little off the sides') close a gap.
    static bool coveredByPieces(const engine::Rect& gap, const std::vector<engine::Rect>& pieces) {
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 3; ++j) {
                const engine::Point at{gap.getMinX() + gap.size.width * (i + 0.5f) / 5, gap.getMinY() + gap.size.height * (j + 0.5f) / 3};
                if (std::none_of(pieces.begin(), pieces.end(), [&](const engine::Rect& r) { return r.containsPoint(at); }))
                    return false;
            }
        }
        return true;
    }

    // A touch rectangle of a drawn node that lies wholly outside the window cannot be reached.
    void checkTaps() {
        if (!options_.tapTargets) return;
        const float t = options_.tolerance;
        const engine::Rect screen({t, t}, {options_.window.width - 2 * t, options_.window.height - 2 * t});
        for (const TapTarget& target : options_.tapTargets()) {
            if (target.node == nullptr || drawnNodes_.count(target.node) == 0) continue;
            if (target.rect.size.width <= 0 || target.rect.size.height <= 0) continue;
            if (!target.rect.intersectsRect(screen)) add(Kind::TapOutsideWindow, *target.node, target.rect);
        }
    }

    struct Target {
        const engine::Node* node;
        engine::Rect rect;
        int order;
        const void* list;
        int rank;
    };

    // The drawn nodes' touch rectangles, cut to the list each lies in, in drawing order; those that
    // take taps anywhere (a box's close outside it, a dim) aside.
    std::vector<Target> shownTargets() const {
        std::vector<Target> targets;
        const engine::Size window = options_.window;
        for (const TapTarget& target : options_.tapTargets()) {
            const auto drawn = drawnAt_.find(target.node);
            if (target.node == nullptr || drawnNodes_.count(target.node) == 0 || drawn == drawnAt_.end()) continue;
            engine::Rect r = target.rect;
            if (drawn->second.clip) r = intersection(r, *drawn->second.clip);
            if (r.size.width <= options_.tolerance || r.size.height <= options_.tolerance) continue;
            if (r.size.width * r.size.height > window.width * window.height / 2) continue;
            targets.push_back({target.node, r, drawn->second.order, target.list, target.rank});
        }
        std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) { return a.order < b.order; });
        return targets;
    }

    // Where another panel lets the player tap over a good part of what the player sees to tap
    // (a mercenary's swap button over the skill button), one of the two is lost. A box opened over
    // the screen (behind a dim, or its body over the thing) hides what it covers on purpose.
    void checkCoveredTaps() {
        if (!options_.tapTargets) return;
        const std::vector<Target> targets = shownTargets();
        std::unordered_set<const engine::Node*> told;
        for (const Target& under : targets) {
            for (const Target& over : targets) {
                if (over.order <= under.order || told.count(under.node) != 0) continue;
                if (panelOf(*over.node) == panelOf(*under.node) || isBelow(*over.node, *under.node) ||
                    isBelow(*under.node, *over.node))
                    continue;
                if (!overlapBeyond(under.rect, over.rect, options_.tolerance)) continue;
                // What holds the whole of the other stands in for it (a tutorial's hole over the
                // button it points at); a see-through picture or a colour is a dimmer that keeps
                // the player's taps off the screen on purpose.
                if (inside(under.rect, over.rect, options_.tolerance) || !isOpaqueButton(*over.node)) continue;
                const engine::Rect both = intersection(under.rect, over.rect);
                if (both.size.width * both.size.height < 0.2f * under.rect.size.width * under.rect.size.height) continue;
                if (lastDimBetween(under.order, over.order) || boxedOver(under, over.order)) continue;
                add(Kind::TapCovered, *under.node, under.rect, over.node);
                told.insert(under.node);
                coveredTaps_.insert({under.node, over.node});
            }
        }
    }

    // Two things a player can tap on one stage whose touch rectangles share a part of the window:
    // a tap there reaches one of them, the first of its screen's list (of two screens', either). It
    // is a fault where the player sees the other there, drawn on top. A button and what holds it (a
    // list and its cells) are one target, what lies behind a dim or a box opened over it is out of
    // play, and a tutorial laid over the screen takes its taps by design.
    void checkOverlappingTaps() {
        if (!options_.tapTargets) return;
        const std::vector<Target> targets = shownTargets();
        std::unordered_set<const engine::Node*> told;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Target& under = targets[i];
            for (std::size_t j = i + 1; j < targets.size() && told.count(under.node) == 0; ++j) {
                const Target& over = targets[j];
                if (over.node == under.node || isBelow(*over.node, *under.node) || isBelow(*under.node, *over.node)) continue;
                if (!overlapBeyond(under.rect, over.rect, options_.tolerance)) continue;
                if (coveredTaps_.count({under.node, over.node}) != 0) continue;  // told as covered
                if (inOverlay(*under.node) != inOverlay(*over.node)) continue;
                if (lastDimBetween(under.order, over.order) || boxedOver(under, over.order)) continue;
                if (!tapMissesWhatIsSeen(under, over)) continue;
                add(Kind::TapsOverlap, *under.node, intersection(under.rect, over.rect), over.node);
                told.insert(under.node);
            }
        }
    }

    // Where the two rectangles meet, whether a tap reaches one while the player sees the other: of
    // one list the first takes the tap; of two, either may, so both being seen there is a fault.
    bool tapMissesWhatIsSeen(const Target& under, const Target& over) const {
        const engine::Rect both = intersection(under.rect, over.rect);
        const Target* taker = nullptr;
        if (under.list == over.list) taker = under.rank <= over.rank ? &under : &over;
        const float t = options_.tolerance;
        bool seenUnder = false, seenOver = false;
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                const engine::Point at{both.getMinX() + t + (both.size.width - 2 * t) * (i + 0.5f) / 5,
                                       both.getMinY() + t + (both.size.height - 2 * t) * (j + 0.5f) / 5};
                const Target* seen = shownArea(over).containsPoint(at) ? &over
                                     : shownArea(under).containsPoint(at) ? &under
                                                                          : nullptr;
                if (seen == nullptr) continue;
                if (taker != nullptr && seen != taker) return true;
                (seen == &under ? seenUnder : seenOver) = true;
            }
        }
        return taker == nullptr && seenUnder && seenOver;
    }

    // What the player sees of a thing to tap: its picture, or where it draws nothing of its own
    // (a layer), its touch rectangle.
    static engine::Rect shownArea(const Target& target) {
        if (const auto* colour = dynamic_cast<const engine::LayerColor*>(target.node))
            return colour->getOpacity() == 0 ? engine::Rect() : worldRect(*target.node);
        if (isPicture(*target.node))
            return static_cast<const engine::Sprite*>(target.node)->getOpacity() == 0 ? engine::Rect() : worldRect(*target.node);
        return target.rect;
    }

    // The cells of each list (siblings of one type, in the list or in the layer it scrolls) must not
    // lie over each other, and the pictures each cell draws must stay on it. Only cells the list's
    // window shows, and that have settled, are judged.
    void checkLists() {
        for (const auto& [list, window] : lists_) {
            std::vector<const engine::Node*> holders{list};
            for (const engine::Node* child : list->getChildren()) holders.push_back(child);
            for (const engine::Node* holder : holders) {
                std::map<std::string, std::vector<std::pair<const engine::Node*, engine::Rect>>> kinds;
                for (const engine::Node* child : holder->getChildren()) {
                    if (!child->isVisible() || dynamic_cast<const engine::LabelTTF*>(child) != nullptr) continue;
                    const std::optional<engine::Rect> area = cellRect(*child, window);
                    if (!area || !overlapBeyond(*area, window, options_.tolerance) || !settledBelow(*child)) continue;
                    kinds[typeid(*child).name()].push_back({child, *area});
                }
                for (const auto& [type, cells] : kinds) {
                    if (cells.size() < 2) continue;
                    for (std::size_t i = 0; i < cells.size(); ++i) {
                        for (std::size_t j = i + 1; j < cells.size(); ++j) {
                            if (overlapBeyond(cells[i].second, cells[j].second, options_.tolerance))
                                add(Kind::CellsOverlap, *cells[j].first, intersection(cells[i].second, cells[j].second),
                                    cells[i].first);
                        }
                        checkCellPictures(*cells[i].first, cells[i].second, *cells[i].first, backingOf(*cells[i].first));
                    }
                }
            }
        }
    }

    // A list's cell: a picture, or the largest picture a node holds (the cell's backing), or a node
    // of a size of its own smaller than the list's window.
    std::optional<engine::Rect> cellRect(const engine::Node& node, const engine::Rect& window) const {
        if (isPicture(node)) return worldRect(node);
        if (const engine::Node* backing = backingOf(node)) return worldRect(*backing);
        const engine::Rect r = worldRect(node);
        if (r.size.width <= options_.tolerance || r.size.height <= options_.tolerance) return std::nullopt;
        if (r.size.width >= window.size.width - options_.tolerance && r.size.height >= window.size.height - options_.tolerance)
            return std::nullopt;  // a layer of the window's size groups, it is no cell
        return r;
    }

    static const engine::Node* backingOf(const engine::Node& cell) {
        const engine::Node* largest = nullptr;
        float area = 0;
        for (const engine::Node* child : cell.getChildren()) {
            if (!child->isVisible() || !isPicture(*child) || static_cast<const engine::Sprite*>(child)->getOpacity() == 0) continue;
            const engine::Rect r = worldRect(*child);
            if (r.size.width * r.size.height > area) {
                area = r.size.width * r.size.height;
                largest = child;
            }
        }
        return isPicture(cell) ? nullptr : largest;
    }

    static bool settledBelow(const engine::Node& node) {
        if (node.numberOfRunningActions() != 0) return false;
        return std::all_of(node.getChildren().begin(), node.getChildren().end(),
                           [](const engine::Node* child) { return settledBelow(*child); });
    }

    void checkCellPictures(const engine::Node& node, const engine::Rect& cell, const engine::Node& cellNode,
                           const engine::Node* backing) {
        for (const engine::Node* child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (child != backing && isPicture(*child) && static_cast<const engine::Sprite*>(child)->getOpacity() > 0) {
                const engine::Rect r = worldRect(*child);
                if (!inside(r, cell, options_.tolerance)) add(Kind::PictureOffCell, *child, r, &cellNode);
            }
            checkCellPictures(*child, cell, cellNode, backing);
        }
    }

    static bool isOpaqueButton(const engine::Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        return sprite != nullptr && dynamic_cast<const engine::LabelTTF*>(&node) == nullptr && sprite->getOpacity() == 255;
    }

    bool lastDimBetween(int from, int to) const {
        return std::any_of(veils_.begin(), veils_.end(), [&](const Visited& veil) {
            const engine::Size w = options_.window;
            return veil.order > from && veil.order < to && veil.rect.size.width >= w.width - options_.tolerance &&
                   veil.rect.size.height >= w.height - options_.tolerance;
        });
    }

    // Whether an opaque picture of another panel, drawn after the tapped node and no later than
    // what covers it, holds the tapped node's rectangle: a box with its own buttons opened over it.
    template <class T>
    bool boxedOver(const T& under, int before) const {
        const engine::Node* panel = panelOf(*under.node);
        for (const std::vector<Visited>* covers : {&pictures_, &backs_}) {
            for (const Visited& picture : *covers) {
                if (picture.order > under.order && picture.order < before && panelOf(*picture.node) != panel &&
                    inside(under.rect, picture.rect, options_.tolerance))
                    return true;
            }
        }
        return false;
    }

    const Options& options_;
    std::vector<Visited> labels_;
    std::vector<Visited> pictures_;  // opaque ones
    std::vector<Visited> backs_;     // colour layers nearly opaque
    std::vector<Visited> veils_;     // colour layers that dim what lies under them
    std::vector<Visited> covers_;    // opaque pictures of any size, moving or not
    std::vector<Visited> drawnPictures_;  // every settled picture drawn, see-through or not
    std::vector<Visited> fills_;          // every colour layer drawn
    std::vector<Popup> popups_;
    std::unordered_map<const engine::Node*, Drawn> drawnAt_;
    std::unordered_map<const engine::Texture2D*, engine::RefPtr<engine::Image>> pixelsOf_;
    std::map<const engine::Node*, std::vector<engine::Rect>> framePieces_;
    std::unordered_set<const engine::Node*> drawnNodes_;
    std::unordered_set<const engine::Node*> covered_;
    std::unordered_set<const engine::Node*> hidden_;
    std::unordered_set<const engine::Node*> outsideFrame_;  // labels told to lie outside their popup's frame
    std::unordered_set<const engine::Node*> scrolledNodes_;
    std::set<std::pair<const engine::Node*, const engine::Node*>> coveredTaps_;  // (under, over) told as covered
    std::vector<std::pair<const engine::Node*, engine::Rect>> lists_;              // each list and its window
    const engine::Node* root_ = nullptr;
    const engine::Node* clipping_ = nullptr;  // the clipped layer the node being walked lies in
    static constexpr unsigned char kDimOpacity = 100;
    static constexpr unsigned char kBackOpacity = 200;
    static constexpr float kLineWidth = 6;        // points: a border or a separator at most
    static constexpr float kBandWidth = 24;       // points: a frame's edge piece at most
    static constexpr float kSeamGain = 0.06f;     // of full cover: a band drawn twice the eye tells apart
    static constexpr float kBandCover = 0.85f;    // of full cover: what a frame's band hides at least
    static constexpr int kSeamStep = 9;           // red, green and blue together: a column the eye sees as a line
    int lastDim_ = 0;        // when the walk met the last window-wide dim
    bool scrolled_ = false;  // the node being visited lies on a map the player scrolls
    int order_ = 0;
    std::vector<Finding> findings_;
};

}  // namespace

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::TextOutsideHolder: return "text outside its picture";
        case Kind::LabelsOverlap: return "labels overlap";
        case Kind::OutsideWindow: return "outside the window";
        case Kind::MirroredLabel: return "mirrored label";
        case Kind::PopupFrame: return "outside the popup's frame";
        case Kind::TapOutsideWindow: return "tapped outside the window";
        case Kind::LabelUnderPicture: return "label under a picture";
        case Kind::LowContrast: return "text too close to its background";
        case Kind::MirroredPicture: return "mirrored picture with words";
        case Kind::TextOffPicture: return "text off the picture it is placed on";
        case Kind::NeighboursTouch: return "words of neighbouring cells touch";
        case Kind::FrameGap: return "gap between a frame's pieces";
        case Kind::PopupSeeThrough: return "popup words with nothing of the popup under them";
        case Kind::TapCovered: return "tapped thing covered by another panel's";
        case Kind::TapsOverlap: return "two tapped things overlap";
        case Kind::LabelUnderPanel: return "label under a later panel's picture";
        case Kind::CellsOverlap: return "cells of one list overlap";
        case Kind::PictureOffCell: return "picture off its cell";
        case Kind::TextCutByList: return "words cut by their list";
        case Kind::PicturesOverlap: return "pictures to tap lie over each other";
        case Kind::WordsOnLine: return "words across a line of their panel";
        case Kind::Seam: return "a seam between pieces";
        case Kind::FrameSeeThrough: return "the screen shows through a frame's band";
    }
    return "?";
}

std::string Finding::describe() const {
    std::string text = std::string(kindName(kind)) + ": " + node + " at " + rectText(where);
    if (!other.empty()) text += " [" + other + "]";
    return text;
}

std::string nodePath(const engine::Node& node) {
    std::vector<const engine::Node*> chain;
    for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        const std::string name = typeName(**it) + "#" + std::to_string((*it)->getTag());
        path += name;
        // Siblings of one type and tag are told apart by their place among themselves.
        if (const engine::Node* parent = (*it)->getParent()) {
            int same = 0, place = 0;
            for (const engine::Node* sibling : parent->getChildren()) {
                if (sibling == *it) place = same;
                if (sibling->getTag() == (*it)->getTag() && typeid(*sibling) == typeid(**it)) ++same;
            }
            if (same > 1) path += "." + std::to_string(place);
        }
    }
    return path;
}

std::string describeNode(const engine::Node& node) {
    std::string path = nodePath(node);
    if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
        std::string text = label->getString().substr(0, 40);
        std::replace(text.begin(), text.end(), '\n', ' ');
        path += " \"" + text + "\"";
    }
    return path;
}

float contrastRatio(const unsigned char* rgbA, const unsigned char* rgbB) {
    const float a = luminance(rgbA), b = luminance(rgbB);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

std::vector<Finding> check(const engine::Node& root, const Options& options) {
    Checker checker(options);
    checker.walk(root, std::nullopt, nullptr);
    return checker.finish(root);
}

}  // namespace layout_check
