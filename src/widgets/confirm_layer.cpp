/*
 * Runs a modal box from construction to closing. The factories store the caller's choices, and
 * build has initConfirmLayer turn them into a panel and a list of touch areas. When a touch ends,
 * the area under it selects a press feedback, whose completion either closes the box or starts an
 * action sequence of callback and then handleBack. The touch registration lasts exactly from
 * onEnter to onExit, so a box off the stage gets no touches.
 */
#include "src/widgets/confirm_layer.h"

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/dialog_setup.h"
#include "src/widgets/widget_seams.h"

// Takes over a box fresh from new, with its fields already filled, because initConfirmLayer reads
// them. A failed box is deleted at once; only a successful one goes to the autorelease pool.
ConfirmLayer* ConfirmLayer::build(ConfirmLayer* box) {
    if (!box->initConfirmLayer()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

ConfirmLayer* ConfirmLayer::layerWithCallFunc(const std::string& text, int width, int height, int buttonMode,
                                              engine::Ref* target, Callback callback, bool closeMark,
                                              engine::TextAlignment alignment) {
    auto* box = new ConfirmLayer();
    box->text_ = text;
    box->width_ = width;
    box->height_ = height;
    box->buttonMode_ = buttonMode;
    box->target_ = target;
    box->callback_ = std::move(callback);
    box->closeMark_ = closeMark;
    box->alignment_ = alignment;
    return build(box);
}

// Leaves callback_ empty, which is how composeSelector knows to use the data callback. The data
// pointer is only stored, so it must stay valid until the callback has run.
ConfirmLayer* ConfirmLayer::layerWithCallFuncND(const std::string& text, int width, int height, int buttonMode,
                                                engine::Ref* target, DataCallback callback, void* data, bool closeMark,
                                                engine::TextAlignment alignment) {
    auto* box = new ConfirmLayer();
    box->text_ = text;
    box->width_ = width;
    box->height_ = height;
    box->buttonMode_ = buttonMode;
    box->target_ = target;
    box->dataCallback_ = std::move(callback);
    box->data_ = data;
    box->closeMark_ = closeMark;
    box->alignment_ = alignment;
    return build(box);
}

ConfirmLayer* ConfirmLayer::NoticeLayerWithCallFunc(const std::string& text, int buttonMode, engine::Ref* target,
                                                    Callback callback, bool closeMark, int width, int height) {
    auto* box = new ConfirmLayer();
    box->text_ = text;
    box->width_ = width;
    box->height_ = height;
    box->buttonMode_ = buttonMode;
    box->target_ = target;
    box->callback_ = std::move(callback);
    box->closeMark_ = closeMark;
    // Must be set before build, as it decides which of the two frames initConfirmLayer asks for.
    // The notice frame takes no alignment.
    box->isNotice_ = true;
    return build(box);
}

// Writes a shared value that onEnter reads, so a box already on the stage keeps its priority. A
// caller can change it around a single addChild and then restore it, as the damaged-data box does.
void ConfirmLayer::setTouchPriority(int priority) { touch_priority_confirm = priority; }

bool ConfirmLayer::initConfirmLayer() {
    if (!Layer::init()) {
        return false;
    }
    const WidgetSeams& seams = widgetSeams();
    engine::Node* panel = isNotice_ ? seams.createNoticeAgainFrame(width_, height_, text_, buttonMode_, closeMark_, true)
                                    : seams.createConfirmAgainFrame(width_, height_, text_, buttonMode_, closeMark_, alignment_);
    if (!panel) {
        return false;
    }
    // Tag 1 is the first step of every node path used here, so the panel must be in place before
    // setUpDialog looks for its buttons.
    addChild(panel, 0, 1);
    // These are reset during set-up, so another sound or a cancel callback has to be set on the
    // box the factory returned.
    confirmSound_ = "UI_confirm.wav";
    cancelTarget_ = nullptr;
    cancelCallback_ = nullptr;
    widgets::setUpDialog(this, touchAreas_, buttonMode_, closeMark_, kTag);
    return true;
}

void ConfirmLayer::setCancelCallBack(engine::Ref* target, Callback callback) {
    cancelTarget_ = target;
    cancelCallback_ = std::move(callback);
}

void ConfirmLayer::setButtonString(int index, const std::string& caption) {
    const char* path = index == 0 ? "1,1,0" : index == 1 ? "1,2,0" : nullptr;
    if (!path) {
        return;
    }
    // A missing node, or one that is not a LabelTTF, gives null here and the call changes nothing.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, path, 0))) {
        label->setString(caption);
    }
}

void ConfirmLayer::setContent(engine::Node* node, engine::Point point) {
    engine::Node* panel = getChildByTag(1);
    engine::Node* label = panel ? panel->getChildByTag(0) : nullptr;
    // Read before the label is removed, since the removal may free it. Without a label the default
    // place is (0, 0).
    engine::Point where = label ? label->getPositionInPixels() : engine::Point{};
    if (label) {
        label->removeFromParent(true);
    }
    if (!node || !panel) {
        return;
    }
    // With the old label at (250, 120), the point (-1, -1) gives (250, 120), while (10, 20) is
    // used as it is.
    if (!(point.x == -1 && point.y == -1)) {
        where = point;
    }
    // The new node takes over tag 0, so it answers to the path "1,0" and a later setContent
    // replaces it in turn.
    panel->addChild(node, node->getZOrder(), 0);
    node->setPositionInPixels(where);
}

// The parent check makes a second call harmless, for instance when the callback has already
// removed the box.
void ConfirmLayer::handleBack() {
    if (getParent()) {
        removeFromParent(true);
    }
}

// Does nothing without a callback, not even close the box; handleTouchSpritePool calls handleBack
// directly in that case. A plain callback goes before a data callback.
void ConfirmLayer::composeSelector() {
    engine::Action* call = nullptr;
    if (callback_) {
        call = engine::CallFunction::create(callback_, target_);
    } else if (dataCallback_) {
        DataCallback callback = dataCallback_;
        void* data = data_;
        // The action holds its own reference, so the box handed to the callback stays alive even
        // if the callback removes it.
        engine::RefPtr<ConfirmLayer> self(this);
        call = engine::CallFunction::create([self, callback, data] { callback(self.get(), data); }, target_);
    } else {
        return;
    }
    // The order matters: the callback runs while the box is still in its parent, and only then is
    // the box closed.
    runAction(engine::Sequence::create(call, engine::CallFunction::create(this, &ConfirmLayer::handleBack)));
}

void ConfirmLayer::composeCancelSelector() {
    if (!cancelCallback_) {
        return;
    }
    runAction(engine::Sequence::create(engine::CallFunction::create(cancelCallback_, cancelTarget_),
                                       engine::CallFunction::create(this, &ConfirmLayer::handleBack)));
}

int ConfirmLayer::handleTouchSpritePool(engine::Point point) {
    const widgets::TouchArea* area = widgets::findTouchArea(touchAreas_, point);
    if (!area) {
        return 0;
    }
    auto* button = dynamic_cast<engine::Sprite*>(area->node);
    // The box stays alive until the feedback has called back, even when it is removed meanwhile.
    engine::RefPtr<ConfirmLayer> self(this);
    const engine::Point centre{0.5f, 0.5f};
    // The tags are those setUpDialog gives the areas: 0 confirm, 1 cancel, 2 the close mark.
    // Whether a callback exists is decided at the tap, so one set after building counts too.
    switch (area->tag) {
        case 0:
            if (callback_ || dataCallback_) {
                widgets::pressFeedback("", button, [self] { self->composeSelector(); }, centre, confirmSound_);
            } else {
                widgets::pressFeedback("", button, [self] { self->handleBack(); }, centre, confirmSound_);
            }
            break;
        case 1:
            if (cancelCallback_) {
                widgets::pressFeedback("", button, [self] { self->composeCancelSelector(); }, centre, "UI_cancel.wav");
            } else {
                widgets::pressFeedback("", button, [self] { self->handleBack(); }, centre, "UI_cancel.wav");
            }
            break;
        case 2:
            // The close mark never runs the cancel callback.
            widgets::pressFeedback(sBtnEffectFile, button, [self] { self->handleBack(); }, centre, "UI_cancel.wav");
            break;
        default:
            break;
    }
    return 0;
}

// The back key closes the box without running either callback, and does nothing during the
// tutorial.
void ConfirmLayer::keyBackClicked() {
    if (!isTeachStatus) {
        handleBack();
    }
}

void ConfirmLayer::onEnter() {
    // The priority is fixed at this moment. The last argument makes the dispatcher swallow the
    // touches this box claims.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touch_priority_confirm, true);
    Layer::onEnter();
}

void ConfirmLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

// Claiming each touch, on a button or not, is what keeps it from the layers below and brings
// ccTouchEnded here.
bool ConfirmLayer::ccTouchBegan(engine::Touch* /*touch*/) { return true; }

// Only the place where the finger lifts counts; where the touch began is not looked at.
void ConfirmLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation()); }
