/*
 * Turns one node-script dictionary into stored properties and applies them to a node. Reading
 * fills the fields and marks in given_ which properties were named; running finds the target
 * through tag_, creates or replaces it where the node kind calls for it, and writes the marked
 * properties, so that what a script leaves out keeps its value on an existing target. Actions are
 * parsed at reading and cloned at each run, so one script can run repeatedly and on several nodes.
 * runScriptBy is the entry and picks the runner by nodeType_.
 */
#include "src/presentation/rq_action_script.h"

#include "engine/actions/action.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/colorable.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/presentation/file_names.h"
#include "src/presentation/rq_particle_cache.h"

using engine::Node;
using P = RQActionScript::Property;

namespace {

constexpr const char kSprite[] = "sprite";
constexpr const char kLabelTTF[] = "labelTTF";
constexpr const char kLabelAtlas[] = "labelAtlas";
constexpr const char kParticleSystem[] = "particeSystem";
constexpr const char kProgressTimer[] = "progressTimer";
// An index into iFontSize, not a font size itself.
constexpr int kLabelFontSizeIndex = 48;

}  // namespace

RQActionScript::RQActionScript() { autorelease(); }

// With resetAll every property counts as given, so the defaults are written too and undo what
// earlier scripts left on the target: a dictionary that names only a position then also sets the
// rotation to its default. The new script is autoreleased, so whoever keeps it must retain it.
RQActionScript::RQActionScript(const engine::Dictionary* dictionary, bool resetAll) {
    readDictionary(dictionary);
    resetAll_ = resetAll;
    if (resetAll) {
        for (bool& given : given_) given = true;
    }
    autorelease();
}

RQActionScript::~RQActionScript() {
    if (action_) action_->release();
    if (foreverAction_) foreverAction_->release();
}

// --- reading -------------------------------------------------------------------------------------

void RQActionScript::readDictionary(const engine::Dictionary* d) {
    if (!d) return;
    // Tells an absent key from one whose value is zero: a "rotation" of 0 is applied when the
    // script runs, while a missing one leaves the node's own rotation alone.
    auto has = [d](const char* key) { return d->objectForKey(key) != nullptr; };
    using namespace GameTools;

    if (has("nodeType")) nodeType_ = valueForKey("nodeType", d);
    if (has("tag")) tag_ = intForKey("tag", d);
    if (has("anchorPosition")) setAnchorPosition(pointForKey("anchorPosition", d));
    if (has("position")) setPositionInPixels(pointForKey("position", d));
    if (has("scale")) setScale(floatForKey("scale", d));
    if (has("scaleX")) { scaleX_ = floatForKey("scaleX", d); markGiven(P::ScaleX); }
    if (has("scaleY")) { scaleY_ = floatForKey("scaleY", d); markGiven(P::ScaleY); }
    if (has("skewX")) { skewX_ = floatForKey("skewX", d); markGiven(P::SkewX); }
    if (has("skewY")) { skewY_ = floatForKey("skewY", d); markGiven(P::SkewY); }
    if (has("rotation")) setRotation(floatForKey("rotation", d));
    if (has("zOrder")) setZOrder(presentation::truncatedInt(floatForKey("zOrder", d)));
    if (has("visable")) setVisable(boolForKey("visable", d));

    // The keys below count only for certain node kinds, so nodeType has to be read before them; an
    // "opacity" in a particle script, for instance, is ignored.
    const bool sprite = nodeType_ == kSprite;
    const bool labelTTF = nodeType_ == kLabelTTF;
    const bool labelAtlas = nodeType_ == kLabelAtlas;
    const bool particles = nodeType_ == kParticleSystem;
    const bool progress = nodeType_ == kProgressTimer;

    if ((sprite || labelTTF) && has("opacity")) {
        setOpacity(static_cast<std::uint8_t>(presentation::truncatedInt(floatForKey("opacity", d))));
    }
    if ((sprite || labelTTF) && has("color")) setColor(ccc3ForKey("color", d));
    if (sprite && has("bolFlipX")) setBolFlipX(boolForKey("bolFlipX", d));
    if (sprite && has("bolFlipY")) setBolFlipY(boolForKey("bolFlipY", d));
    if ((sprite || particles || labelAtlas || progress) && has("texturePath")) {
        texturePath_ = valueForKey("texturePath", d);
        markGiven(P::Texture);
        // A new texture needs its rectangle renewed as well, or the sprite would go on showing the
        // cut of the old one. The asynchronous load starts at reading, ahead of the addImage call
        // in runSprite.
        if (sprite) {
            markGiven(P::TextureRect);
            RQParticleCache::addImageAsync(texturePath_);
        }
    }
    if (sprite && has("textureRect")) {
        textureRect_ = rectForKey("textureRect", d);
        markGiven(P::TextureRect);
    }
    // The presence of the key is enough; its value is not read. The setting is made on the cached
    // texture, so it shows on other sprites that use the same one. texturePath must have been read
    // by now.
    if (sprite && has("textureAliasTexParameters")) {
        if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(texturePath_)) {
            texture->setAliasTexParameters();
        }
    }
    if ((labelTTF || labelAtlas) && has("labelStr")) setLabelStr(valueForKey("labelStr", d));
    if (labelAtlas && has("startCharMap")) {
        const std::string text = valueForKey("startCharMap", d);
        // Only the first byte counts: "0123" gives '0', and an empty text gives the zero
        // character.
        setStartCharMap(static_cast<std::uint8_t>(text.empty() ? '\0' : text.front()));
    }
    if (labelAtlas && has("labelWidth")) setLabelWidth(static_cast<std::uint32_t>(intForKey("labelWidth", d)));
    if (labelAtlas && has("labelHeight")) setLabelHeight(static_cast<std::uint32_t>(intForKey("labelHeight", d)));
    if (progress && has("progressTimerType")) {
        const int kind = intForKey("progressTimerType", d);
        // Kinds outside 0..5 fall back to 0 and still count as given, so a 6 sets the timer to
        // kind 0.
        progressKind_ = kind >= 0 && kind <= 5 ? kind : 0;
        markGiven(P::ProgressKind);
    }
    if (progress && has("percentage")) setPercentage(static_cast<float>(intForKey("percentage", d)));
    if (has("action")) setActionWith(valueForKey("action", d));
    if (has("actionForever")) {
        // The result replaces the former action even when it is null, so text that cannot be
        // parsed leaves the script without an endless action. The reference taken here is given up
        // in the destructor.
        engine::Action* forever = creatAction(valueForKey("actionForever", d));
        if (forever) forever->retain();
        if (foreverAction_) foreverAction_->release();
        foreverAction_ = forever;
    }
}

// --- setters -------------------------------------------------------------------------------------

void RQActionScript::setAnchorPosition(engine::Point anchor) { anchor_ = anchor; markGiven(P::Anchor); }
void RQActionScript::setPositionInPixels(engine::Point pixels) { position_ = pixels; markGiven(P::Position); }
void RQActionScript::setScale(float scale) { scale_ = scale; markGiven(P::Scale); }
void RQActionScript::setRotation(float degrees) { rotation_ = degrees; markGiven(P::Rotation); }
void RQActionScript::setVisable(bool visible) { visible_ = visible; markGiven(P::Visible); }
void RQActionScript::setZOrder(int zOrder) { zOrder_ = zOrder; markGiven(P::ZOrder); }
void RQActionScript::setOpacity(std::uint8_t opacity) { opacity_ = opacity; markGiven(P::Opacity); }
void RQActionScript::setColor(engine::Color3B color) { color_ = color; markGiven(P::Color); }
void RQActionScript::setBolFlipX(bool flip) { flipX_ = flip; markGiven(P::FlipX); }
void RQActionScript::setBolFlipY(bool flip) { flipY_ = flip; markGiven(P::FlipY); }
void RQActionScript::setLabelStr(const std::string& text) { labelText_ = text; markGiven(P::LabelText); }
void RQActionScript::setStartCharMap(std::uint8_t character) {
    startChar_ = static_cast<char>(character);
    markGiven(P::StartChar);
}
void RQActionScript::setLabelWidth(std::uint32_t pixels) { cellWidth_ = pixels; markGiven(P::CellWidth); }
void RQActionScript::setLabelHeight(std::uint32_t pixels) { cellHeight_ = pixels; markGiven(P::CellHeight); }
void RQActionScript::setPercentage(float percentage) { percentage_ = percentage; markGiven(P::Percentage); }

// Marks the rectangle too, so that runSprite fits it to the new texture. Unlike reading a
// dictionary, this starts no load.
void RQActionScript::setTexturePath(const std::string& path) {
    texturePath_ = path;
    markGiven(P::Texture);
    markGiven(P::TextureRect);
}

// The new action is retained before the old one is released; in the other order, setting the same
// action again could destroy it. Null clears the action.
void RQActionScript::setAction(engine::Action* action) {
    if (action) action->retain();
    if (action_) action_->release();
    action_ = action;
}

void RQActionScript::setActionWith(const std::string& actionText) { setAction(creatAction(actionText)); }

// Holds the text in callbackData_ for the callbacks, which receive it as an untyped pointer when
// their action runs, long after parsing has ended.
engine::String* RQActionScript::keepCallbackText(const std::string& text) {
    engine::String* data = engine::String::create(text);
    callbackData_.emplace_back(data);
    return data;
}

// --- running -------------------------------------------------------------------------------------

void RQActionScript::runScriptBy(Node* node) {
    if (!node) return;
    // Tag -1 means the node itself; any other tag means a direct child, and null when there is
    // none yet. The runners deal with the null, mostly by creating the child. An unknown node type
    // does nothing.
    Node* target = tag_ == -1 ? node : node->getChildByTag(tag_);
    if (nodeType_ == kSprite) {
        runSprite(node, target);
    } else if (nodeType_ == kParticleSystem) {
        runParticleSystem(node, target);
    } else if (nodeType_ == kLabelTTF) {
        runLabelTTF(node, target);
    } else if (nodeType_ == kLabelAtlas) {
        runLabelAtlas(node, target);
    } else if (nodeType_ == kProgressTimer) {
        runProgressTimer(node, target);
    }
}

// The order matters for the scales: setScale comes first so that a given scaleX or scaleY wins.
// Without resetAll, "scale" 2 with "scaleX" 0.5 ends at 0.5 across and 2 down.
void RQActionScript::applyPlacement(Node* target) const {
    if (isGiven(P::Anchor)) target->setAnchorPoint(anchor_);
    if (isGiven(P::Position)) target->setPositionInPixels(position_);
    if (isGiven(P::Rotation)) target->setRotation(rotation_);
    if (isGiven(P::Scale)) target->setScale(scale_);
    if (isGiven(P::ScaleX)) target->setScaleX(scaleX_);
    if (isGiven(P::ScaleY)) target->setScaleY(scaleY_);
    if (isGiven(P::SkewX)) target->setSkewX(skewX_);
    if (isGiven(P::SkewY)) target->setSkewY(skewY_);
    if (isGiven(P::Visible)) target->setVisible(visible_);
}

// Reading a dictionary marks opacity and colour only for sprites and labelTTF; for a labelAtlas
// they take effect through the setters or resetAll.
void RQActionScript::applyColour(Node* target) const {
    if (auto* colorable = dynamic_cast<engine::Colorable*>(target)) {
        if (isGiven(P::Opacity)) colorable->setOpacity(opacity_);
        if (isGiven(P::Color)) colorable->setColor(color_);
    }
}

void RQActionScript::applyFlips(Node* target) const {
    if (auto* flippable = dynamic_cast<engine::Flippable*>(target)) {
        if (isGiven(P::FlipX)) flippable->setFlipX(flipX_);
        if (isGiven(P::FlipY)) flippable->setFlipY(flipY_);
    }
}

// Clones are run so that the stored actions stay unused patterns for the next run or another node.
// What the target was doing is stopped even when the script has no action of its own. The two
// actions start together, not one after the other.
void RQActionScript::runActions(Node* target) const {
    target->stopAllActions();
    if (action_) target->runAction(action_->clone());
    if (foreverAction_) target->runAction(foreverAction_->clone());
}

void RQActionScript::runSprite(Node* node, Node* target) {
    // Null only when tag_ names a child that does not exist yet. The new sprite carries the tag,
    // so the next run finds it and reuses it.
    if (!target) {
        target = engine::Sprite::create();
        // With tag -1 the target is the node itself and not one of its children, so it cannot be
        // reordered within it, and its children are left as they are.
        node->addChild(target, zOrder_, tag_);
    } else if (tag_ != -1) {
        if (isGiven(P::ZOrder)) node->reorderChild(target, zOrder_);
        if (resetAll_) {
            // Walks a copy of the child list, so a change to the list during the loop cannot upset
            // the iteration.
            for (Node* child : std::vector<Node*>(target->getChildren())) {
                child->setVisible(false);
                child->stopAllActions();
            }
        }
    }

    applyPlacement(target);
    // A child found by its tag may be of another class. Texture and rectangle are then skipped,
    // while placement and actions still apply.
    auto* sprite = dynamic_cast<engine::Sprite*>(target);
    engine::Texture2D* loaded = nullptr;
    if (sprite && isGiven(P::Texture) && !texturePath_.empty()) {
        loaded = engine::TextureCache::getInstance().addImage(texturePath_);
        if (loaded) sprite->setTexture(loaded);
    }
    if (sprite && isGiven(P::TextureRect)) {
        // A texture loaded in this run is shown whole. textureRect_ is used only when none was
        // loaded, as when a script gives just a "textureRect" to move the cut on the texture the
        // sprite already has.
        const engine::Rect pixels = loaded ? engine::Rect(engine::Point(), loaded->getContentSizeInPixels()) : textureRect_;
        sprite->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS(pixels));
    }
    applyColour(target);
    applyFlips(target);
    runActions(target);
}

// A script with tag -1 of a kind that is always made anew would remove the node it runs on; such a
// script keeps that node and adds its new node to it instead.
void RQActionScript::runParticleSystem(Node* node, Node* target) {
    // The old child goes before the new system is fetched, so when getParticle returns null the
    // old one is gone and nothing takes its place.
    if (target && target != node) target->removeFromParent(true);
    engine::ParticleSystem* system = RQParticleCache::getParticle(texturePath_);
    if (!system) return;
    node->addChild(system, zOrder_, tag_);
    // applyPlacement is not used here: anchor, skew and the separate x and y scales have no effect
    // on a particle script.
    if (isGiven(P::Position)) system->setPositionInPixels(position_);
    if (isGiven(P::Rotation)) system->setRotation(rotation_);
    if (isGiven(P::Scale)) system->setScale(scale_);
    if (isGiven(P::Visible)) {
        system->setVisible(visible_);
        // Visibility also drives the emission, as in particeSystemCallBack: showing restarts the
        // system, hiding stops it. When it is not given, the system is left as getParticle
        // returned it.
        if (visible_) {
            system->resetSystem();
        } else {
            system->stopSystem();
        }
    }
    runActions(system);
}

// An existing label is reused and keeps its font and size, which are set only when a new one is
// created. Its text changes only when a label text was given.
void RQActionScript::runLabelTTF(Node* node, Node* target) {
    if (!target) {
        target = engine::LabelTTF::create(labelText_, "Helvetica", static_cast<float>(iFontSize[kLabelFontSizeIndex]));
        node->addChild(target, zOrder_, tag_);
    } else if (tag_ != -1 && isGiven(P::ZOrder)) {
        node->reorderChild(target, zOrder_);
    }
    applyPlacement(target);
    applyColour(target);
    applyFlips(target);
    if (isGiven(P::LabelText)) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(target)) label->setString(labelText_);
    }
    runActions(target);
}

// The label is built anew on each run, since image, cell size and start character are passed only
// at creation; a former child with the tag is removed first.
void RQActionScript::runLabelAtlas(Node* node, Node* target) {
    if (target && target != node) target->removeFromParent(true);
    // The cell size is stored in pixels, but the label is given whole points.
    const int cellWidth = presentation::truncatedInt(GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(cellWidth_)));
    const int cellHeight = presentation::truncatedInt(GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(cellHeight_)));
    engine::LabelAtlas* label = engine::LabelAtlas::create(labelText_, texturePath_, cellWidth, cellHeight, startChar_);
    if (!label) return;
    node->addChild(label, zOrder_, tag_);
    applyPlacement(label);
    applyColour(label);
    if (isGiven(P::LabelText)) label->setString(labelText_);
    runActions(label);
}

// Reuses an existing timer and swaps only its picture; when the new picture cannot be loaded, the
// old one stays. A missing timer is created from the texture, and if that fails nothing else is
// applied.
void RQActionScript::runProgressTimer(Node* node, Node* target) {
    if (target) {
        auto* timer = dynamic_cast<engine::ProgressTimer*>(target);
        if (timer && isGiven(P::Texture)) {
            if (engine::Sprite* picture = engine::Sprite::create(texturePath_)) timer->setSprite(picture);
        }
        if (tag_ != -1 && isGiven(P::ZOrder)) node->reorderChild(target, zOrder_);
    } else {
        target = engine::ProgressTimer::create(texturePath_);
        if (!target) return;
        node->addChild(target, zOrder_, tag_);
    }
    applyPlacement(target);
    if (auto* timer = dynamic_cast<engine::ProgressTimer*>(target)) {
        if (isGiven(P::ProgressKind)) timer->setType(progressKind_);
        if (isGiven(P::Percentage)) timer->setPercentage(percentage_);
    }
    runActions(target);
}
