#include "tests/support/layout_check.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "engine/scene/label_ttf.h"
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
bool isPicture(const engine::Node& node) {
    if (dynamic_cast<const engine::LabelTTF*>(&node) != nullptr) return false;
    if (dynamic_cast<const engine::Sprite*>(&node) == nullptr) return false;
    return node.getContentSize().width > 0 && node.getContentSize().height > 0;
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

class Checker {
public:
    explicit Checker(const Options& options) : options_(options) {}

    void walk(const engine::Node& node, std::optional<engine::Rect> clip, const engine::Node* popup) {
        if (!node.isVisible()) return;
        if (options_.skipSubtree && options_.skipSubtree(node)) return;
        // Something still moving or fading in is judged once it has settled; what it holds is
        // judged on its own.
        const bool settled = node.numberOfRunningActions() == 0;
        if (const auto* list = dynamic_cast<const ClipLayer*>(&node)) {
            const engine::Rect window = list->getRect();
            if (!clip) checkInWindow(node, window);
            clip = window;
        }
        // Popups are not looked for inside a popup, so the one being walked is the last pushed.
        if (popup == nullptr && options_.isPopup && options_.isPopup(node)) {
            popups_.push_back({&node, {}});
            popup = &node;
        }
        if (settled) visitOwn(node, clip, popup);
        for (const engine::Node* child : node.getChildren()) walk(*child, clip, popup);
    }

    void visitOwn(const engine::Node& node, std::optional<engine::Rect> clip, const engine::Node* popup) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
            if (hasText(*label) && label->getOpacity() > 0) visitLabel(*label, clip, popup);
            return;
        }
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (!isPicture(node) || sprite->getOpacity() == 0) return;
        const engine::Rect rect = worldRect(node);
        if (!clip) checkInWindow(node, rect);
        if (popup != nullptr && !clip) popups_.back().parts.push_back({&node, rect});
        if (sprite->getOpacity() == 255) pictures_.push_back({&node, rect, ++order_});
    }

    std::vector<Finding> finish() {
        checkOverlaps();
        checkPopups();
        return std::move(findings_);
    }

private:
    struct Popup {
        const engine::Node* node;
        std::vector<Visited> parts;
    };

    void add(Kind kind, const engine::Node& node, const engine::Rect& where, const engine::Node* other = nullptr) {
        findings_.push_back({kind, describeNode(node), other ? describeNode(*other) : std::string(), where});
    }

    void checkInWindow(const engine::Node& node, const engine::Rect& rect) {
        const engine::Size window = options_.window;
        if (rect.size.width <= 0 || rect.size.height <= 0) return;
        // Backgrounds wider or taller than the window are meant to pass its edges.
        if (rect.size.width > window.width + options_.tolerance || rect.size.height > window.height + options_.tolerance)
            return;
        const engine::Rect screen({0, 0}, window);
        if (!rect.intersectsRect(screen)) return;  // parked off screen, not drawn
        if (!inside(rect, screen, options_.tolerance)) add(Kind::OutsideWindow, node, rect);
    }

    void visitLabel(const engine::LabelTTF& label, std::optional<engine::Rect> clip, const engine::Node* popup) {
        const engine::AffineTransform world = label.nodeToWorldTransform();
        const engine::Rect text = world.applyToRect(label.getTextRect());
        if (text.size.width <= 0 || text.size.height <= 0) return;
        // A label a list has scrolled wholly or partly out of its window is not judged.
        if (clip && !inside(text, *clip, options_.tolerance)) return;
        if (world.a * world.d - world.b * world.c < 0 || label.isFlipX() || label.isFlipY())
            add(Kind::MirroredLabel, label, text);
        if (!clip) checkInWindow(label, text);
        labels_.push_back({&label, text, ++order_});
        if (popup != nullptr && !clip) popups_.back().parts.push_back({&label, text});

        // The nearest picture above the label that its anchor sits on holds it.
        const engine::Point anchor = world.apply(label.getAnchorPointInPoints());
        for (const engine::Node* up = label.getParent(); up != nullptr; up = up->getParent()) {
            if (!isPicture(*up)) continue;
            const engine::Rect holder = worldRect(*up);
            if (!holder.containsPoint(anchor)) continue;
            if (!inside(text, holder, options_.tolerance)) add(Kind::TextOutsideHolder, label, text, up);
            break;
        }
    }

    // A label a picture drawn after it covers whole (a box opened over a screen) is not seen.
    bool hidden(const Visited& label) const {
        for (const Visited& picture : pictures_) {
            if (picture.order > label.order && inside(label.rect, picture.rect, 0)) return true;
        }
        return false;
    }

    void checkOverlaps() {
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            for (std::size_t j = i + 1; j < labels_.size(); ++j) {
                const Visited& a = labels_[i];
                const Visited& b = labels_[j];
                if (panelOf(*a.node) != panelOf(*b.node) || hidden(a) || hidden(b)) continue;
                if (overlapBeyond(a.rect, b.rect, options_.tolerance)) add(Kind::LabelsOverlap, *a.node, a.rect, b.node);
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
                if (!inside(part.rect, *frame, options_.tolerance)) add(Kind::PopupFrame, *part.node, part.rect, popup.node);
            }
        }
    }

    const Options& options_;
    std::vector<Visited> labels_;
    std::vector<Visited> pictures_;  // opaque ones
    std::vector<Popup> popups_;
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
    }
    return "?";
}

std::string Finding::describe() const {
    std::string text = std::string(kindName(kind)) + ": " + node + " at " + rectText(where);
    if (!other.empty()) text += " [" + other + "]";
    return text;
}

std::string describeNode(const engine::Node& node) {
    std::vector<const engine::Node*> chain;
    for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += typeName(**it) + "#" + std::to_string((*it)->getTag());
    }
    if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
        std::string text = label->getString().substr(0, 40);
        std::replace(text.begin(), text.end(), '\n', ' ');
        path += " \"" + text + "\"";
    }
    return path;
}

std::vector<Finding> check(const engine::Node& root, const Options& options) {
    Checker checker(options);
    checker.walk(root, std::nullopt, nullptr);
    return checker.finish();
}

}  // namespace layout_check
