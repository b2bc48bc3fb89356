/*
 * Builds and runs a modal text box with a centred frame, a clipped text that can be dragged,
 * buttons and tappable link lines. The factory stores the parameters, then the init step builds
 * the nodes and the list of touch areas, where buttons have small tags and links have tags from
 * 900. When a touch ends, the text is settled, the link areas are shifted by the same distance,
 * and only then is the tap looked up in that list. Text positions are in pixels, touches and touch
 * areas in points, so values are converted between the two.
 */
#include "src/widgets/notice_panel.h"

#include <algorithm>
#include <cctype>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/links/town_links.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/dialog_setup.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_seams.h"

namespace {

// The question box opened by a link tap is a child with this tag; finding it is how a second link
// tap is ignored while the question is open.
constexpr int kLinkBoxTag = 2500;
constexpr int kLinkBoxZ = 20000;

float px(int value) { return static_cast<float>(value); }

// Only the text is lowered, so the prefix must be given in lower case. The cast to unsigned char
// is needed because tolower is undefined for negative char values, which non-ASCII bytes can
// produce.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Addresses come from server notices: only web pages and mail addresses are ever opened.
bool isOpenableAddress(const std::string& address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://") ||
           startsWithNoCase(address, "mailto:");
}

// Link tags start again at 900 and 1000 for each text while the address list keeps growing, so the
// lookup has to return the newest record. An unknown tag gives an empty string, which
// isOpenableAddress refuses.
std::string addressOfLink(int linkTag) {
    const int index = RQNoticePanel::sendNoticeEMail(linkTag);
    return index < 0 ? std::string() : std::string(RQNoticePanel::getAddressList()[static_cast<std::size_t>(index)].text);
}

}  // namespace

RQNoticePanel* RQNoticePanel::NoticeLayerWithCallFunc(const std::string& text, int mode, engine::Ref* target,
                                                      Callback confirm, bool closeBox, int width, int height) {
    auto* box = new RQNoticePanel();
    box->text_ = text;
    box->mode_ = mode;
    box->target_ = target;
    box->confirmCallback_ = std::move(confirm);
    box->closeBox_ = closeBox;
    // The minimum is applied before the text area is derived: a request for 200 x 100 becomes 300
    // x 180, with a text area of 260 x 120 pixels.
    box->width_ = std::max(width, 300);
    box->height_ = std::max(height, 180);
    // The margins of 40 and 60 must match those in createBackFrame, because the drag limits use
    // this size while the clip layer is made from the other one.
    box->textAreaSize_ = {px(box->width_ - 40), px(box->height_ - 60)};
    box->cancelTarget_ = nullptr;
    box->cancelCallback_ = nullptr;
    if (!box->initNoticePanel()) {
        // The box is not yet autoreleased here, so it is deleted directly.
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

void RQNoticePanel::setTouchPriority(int priority) { touch_notice_priority_confirm = priority; }

// Returns the frame with its origin at the panel's lower left corner, or null when the bottom
// frame, the text or the clip layer is missing. The tags given to children here are the steps of
// the node paths used elsewhere, so changing one breaks those lookups.
engine::Node* RQNoticePanel::createBackFrame(int width, int height, const std::string& text, int mode, bool closeBox) {
    const WidgetSeams& links = widgetSeams();
    engine::Node* bottom = links.createGeneralBottomFrame(width, height, closeBox, true);
    const int areaWidth = width - 40;
    const int areaHeight = height - 60;
    engine::Node* content = links.createDiffColorWord(text, sFontNormal, iFontSize[20], {0, 0}, areaWidth - 20, true);
    ClipLayer* clip = ClipLayer::layerWithClipWidthHeight(areaWidth, areaHeight);
    if (!bottom || !content || !clip) {
        return nullptr;
    }
    engine::Sprite* frame = engine::Sprite::create();
    frame->addChild(bottom, -1, 2);
    clip->setPositionInPixels({20, 40});
    bottom->addChild(clip, 100, 3);
    content->setAnchorPoint({0, 0});
    // The text hangs down from its origin, so this height puts its first line at the top of the
    // clip layer. The x of 10 and the text width of areaWidth - 20 leave 10 pixels free on both
    // sides.
    content->setPositionInPixels({10, px(areaHeight)});
    clip->addChild(content, content->getZOrder(), 0);
    clip_ = clip;
    content_ = content;

    const auto button = [&links](const char* word) {
        return links.createGeneralButton2(Utility::getWordWithFile("customWord.plist", word));
    };
    if (mode == 0) {
        engine::Sprite* confirm = button("confirm");
        engine::Sprite* cancel = button("cancel");
        // If either button is missing, neither is added, yet the box is still built.
        if (confirm && cancel) {
            // Half the confirm button's scaled width plus 10 sets both centres. With width 500 and
            // b 120 they lie at 180 and 320, leaving 20 pixels between the buttons if both are
            // equally wide.
            const int b = static_cast<int>(confirm->getContentSizeInPixels().width * confirm->getScaleX());
            confirm->setAnchorPoint({0.5f, 0.5f});
            confirm->setPositionInPixels({px(width / 2 - b / 2 - 10), 0});
            frame->addChild(confirm, confirm->getZOrder(), 1);
            cancel->setAnchorPoint({0.5f, 0.5f});
            cancel->setPositionInPixels({px(width / 2 + b / 2 + 10), 0});
            frame->addChild(cancel, cancel->getZOrder(), 2);
            // Tag 2 is also the bottom frame's tag under the same parent, so the cancel button is
            // reached through this pointer and not by a path.
            cancelButton_ = cancel;
        }
    } else if (mode == 1 || mode == 2) {
        if (engine::Sprite* only = button(mode == 1 ? "confirm" : "buy")) {
            only->setPositionInPixels({px(width / 2), 0});
            frame->addChild(only, only->getZOrder(), 1);
        }
    }
    if (closeBox && links.spriteWithSpriteFile) {
        if (engine::Sprite* mark = links.spriteWithSpriteFile("zhujiemian.sprite", "clip2")) {
            mark->setAnchorPoint({1, 1});
            mark->setPositionInPixels({px(width - 3), px(height - 1)});
            frame->addChild(mark, mark->getZOrder(), 3);
        }
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // The integer halving here must stay the same as in boxRect, or the drag region would no
    // longer match the drawn panel. A 500 x 300 box in a 960 x 640 window starts at (230, 170).
    frame->setPositionInPixels({window.width / 2 - px(width / 2), window.height / 2 - px(height / 2)});
    return frame;
}

// The order matters: the counters are reset before the text is built, so that they count only this
// text's links, and the frame is attached before the touch areas are looked up by paths that start
// at the box.
bool RQNoticePanel::initNoticePanel() {
    if (!Layer::init()) {
        return false;
    }
    resetLinkCounters();
    engine::Node* frame = createBackFrame(width_, height_, text_, mode_, closeBox_);
    if (!frame) {
        return false;
    }
    addChild(frame, 0, 1);
    confirmSound_ = "UI_confirm.wav";
    cancelTarget_ = nullptr;
    cancelCallback_ = nullptr;
    // The link lines of the text, below the clip layer at 1,2,3; they scroll with it.
    const auto addLinkAreas = [this] {
        // Two e-mail lines give the paths ending in 900 and 901. The e-mail and web tags stay
        // apart for up to 100 e-mail lines, 900 to 999.
        for (int i = 0; i < getHMnumber(kEmailLinkBase); ++i) {
            const std::string path = "1,2,3,0,0," + std::to_string(kEmailLinkBase + i);
            widgets::addTouchAreaForPath(touchAreas_, this, path.c_str(), kEmailLinkBase + i, false);
        }
        for (int i = 0; i < getHMnumber(kWebLinkBase); ++i) {
            const std::string path = "1,2,3,0,0," + std::to_string(kWebLinkBase + i);
            widgets::addTouchAreaForPath(touchAreas_, this, path.c_str(), kWebLinkBase + i, false);
        }
    };
    widgets::setUpDialog(this, touchAreas_, mode_, closeBox_, kTag, addLinkAreas);
    return true;
}

// With an empty callback the cancel button simply closes the box.
void RQNoticePanel::setCancelCallBack(engine::Ref* target, Callback callback) {
    cancelTarget_ = target;
    cancelCallback_ = std::move(callback);
}

// The caption is the button's child with tag 0 and is changed only if it is a LabelTTF. In mode 2
// the number 0 means the buy button; in modes 1 and 2 there is no cancel button, so 1 has no
// effect.
void RQNoticePanel::setButtonString(int which, const std::string& caption) {
    engine::Node* button = which == 0 ? Utility::getNodeByTag(this, "1,1", 0) : which == 1 ? cancelButton_ : nullptr;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(button ? button->getChildByTag(0) : nullptr)) {
        label->setString(caption);
    }
}

// The parent check makes a repeated call harmless, for example when a callback has already removed
// the box. Removal can drop the last reference, so callers that go on using the box hold a RefPtr.
void RQNoticePanel::handleBack() {
    if (getParent()) {
        removeFromParent(true);
    }
}

// Computed from the window and not from the box's own position, so it fits the drawn frame only
// while the box itself sits at the window's origin.
engine::Rect RQNoticePanel::boxRect() const {
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    const engine::Rect pixels{window.width / 2 - px(width_ / 2), window.height / 2 - px(height_ / 2), px(width_),
                              px(height_)};
    return GameTools::RQ_RECT_PIXELS_TO_POINTS(pixels);
}

engine::Rect RQNoticePanel::textAreaRect() const {
    if (!clip_) {
        return rectZero;
    }
    const engine::Point origin = Utility::getabsolutePos(clip_);
    const engine::Size size = GameTools::RQ_SIZE_PIXELS_TO_POINTS(textAreaSize_);
    return {origin.x, origin.y, size.width, size.height};
}

float RQNoticePanel::contentHeight() const {
    if (!content_) {
        return 0;
    }
    if (auto* panel = dynamic_cast<RQLabelPanel*>(content_->getChildByTag(0))) {
        return px(panel->getHeight());
    }
    return content_->getContentSizeInPixels().height;
}

// The text's y may lie between the area height, where the first line is at the top, and the text
// height, where the last line is at the bottom. With an area of 240 and a text of 400, 230 becomes
// 240 and 450 becomes 400. A text shorter than the area goes back to 240.
void RQNoticePanel::settleContent() {
    if (!content_) {
        return;
    }
    const engine::Point at = content_->getPositionInPixels();
    float y = at.y;
    const float height = contentHeight();
    if (height < textAreaSize_.height || y < textAreaSize_.height) {
        y = textAreaSize_.height;
    } else if (y > height) {
        y = height;
    }
    content_->setPositionInPixels({at.x, y});
}

// Button areas have tags below 900 and stay put, since only the text scrolls.
void RQNoticePanel::resetMHPos(float dy) {
    for (widgets::TouchArea& area : touchAreas_) {
        if (area.tag >= kEmailLinkBase) {
            area.rect.origin.y += dy;
        }
    }
}

void RQNoticePanel::onEnter() {
    // The priority is read at this moment, so a later setTouchPriority does not affect a box
    // already on the stage.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, touch_notice_priority_confirm, true);
    Layer::onEnter();
}

void RQNoticePanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool RQNoticePanel::ccTouchBegan(engine::Touch* touch) {
    // Every touch starts its own drag, so that the link areas later move by what this one moved.
    lastTouchPoint_ = touch->getLocation();
    if (content_) {
        dragStartPosition_ = content_->getPositionInPixels();
    }
    return true;
}

void RQNoticePanel::ccTouchMoved(engine::Touch* touch) {
    const engine::Point location = touch->getLocation();
    // Outside the box the last point is not updated, so a finger coming back in moves the text by
    // the whole distance at once.
    if (!content_ || !boxRect().containsPoint(location)) {
        return;
    }
    const engine::Point at = content_->getPositionInPixels();
    // The test looks at the position before the step, so one step may overshoot: with a text of
    // 400, 395 plus 20 gives 415, and further moves are ignored until the touch ends and settles
    // it at 400. A text shorter than the area never passes the test and does not move.
    if (at.y >= textAreaSize_.height && at.y <= contentHeight()) {
        const float dy = GameTools::RQ_NUM_POINTS_TO_PIXELS(location.y - lastTouchPoint_.y);
        content_->setPositionInPixels({at.x, at.y + dy});
    }
    lastTouchPoint_ = location;
}

void RQNoticePanel::ccTouchEnded(engine::Touch* touch) {
    // A tap may remove the box, so this reference keeps it alive until the method returns.
    engine::RefPtr<RQNoticePanel> self(this);
    settleContent();
    if (content_) {
        // Measured after settling, so the overshoot is not counted: a drag from 240 to 415 that
        // settles at 400 moves the link areas by 160 pixels, converted to points.
        const int moved = static_cast<int>(content_->getPositionInPixels().y - dragStartPosition_.y);
        resetMHPos(GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(moved)));
    }
    handleTouchSpritePool(touch->getLocation());
}

// The first area in list order that holds the point wins. A link outside the visible text is
// passed over and the search goes on, so a button at the same point is still found.
void RQNoticePanel::handleTouchSpritePool(engine::Point point) {
    // A link line scrolled out of the text area is hidden by the clipping: it cannot be tapped,
    // and it must not hide the close mark or a button standing over it.
    const bool inTextArea = widgets::rectHolds(textAreaRect(), point);
    const widgets::TouchArea* area = nullptr;
    for (const widgets::TouchArea& candidate : touchAreas_) {
        if (widgets::rectHolds(candidate.rect, point) && (candidate.tag < kEmailLinkBase || inTextArea)) {
            area = &candidate;
            break;
        }
    }
    if (!area) {
        return;
    }
    auto* button = dynamic_cast<engine::Sprite*>(area->node);
    // The callbacks below capture this reference, so the box outlives the press feedback even if
    // something else removes it meanwhile.
    engine::RefPtr<RQNoticePanel> self(this);
    const engine::Point centre{0.5f, 0.5f};
    const int tag = area->tag;
    if (tag == 0) {
        if (confirmCallback_) {
            Callback confirm = confirmCallback_;
            engine::Ref* target = target_;
            widgets::pressFeedback("", button, [self, confirm, target] {
                // The sequence runs the callback first and closes the box afterwards, so the
                // callback still finds the box in place.
                self->runAction(engine::Sequence::create(engine::CallFunction::create(confirm, target),
                                                         engine::CallFunction::create(self.get(), &RQNoticePanel::handleBack)));
            }, centre, confirmSound_);
        } else {
            widgets::pressFeedback("", button, [self] { self->handleBack(); }, centre, confirmSound_);
        }
    } else if (tag == 1) {
        if (cancelCallback_) {
            Callback cancel = cancelCallback_;
            engine::Ref* target = cancelTarget_;
            widgets::pressFeedback("", button, [self, cancel, target] {
                self->runAction(engine::Sequence::create(engine::CallFunction::create(cancel, target),
                                                         engine::CallFunction::create(self.get(), &RQNoticePanel::handleBack)));
            }, centre, "UI_cancel.wav");
        } else {
            widgets::pressFeedback("", button, [self] { self->handleBack(); }, centre, "UI_cancel.wav");
        }
    } else if (tag == 2) {
        // The close mark only closes: the cancel callback is not run, even when one is set.
        widgets::pressFeedback(sBtnEffectFile, button, [self] { self->handleBack(); }, centre, "UI_cancel.wav");
    } else if (tag >= kWebLinkBase) {
        // Web links are tested before e-mail links because their tags, from 1000, would also pass
        // the test for 900 and above.
        handleOpenUrl(tag);
    } else if (tag >= kEmailLinkBase) {
        handleSendEmail(tag);
    }
}

void RQNoticePanel::handleOpenUrl(int linkTag) {
    if (getChildByTag(kLinkBoxTag)) {
        return;
    }
    const std::string address = addressOfLink(linkTag);
    const std::string text = Utility::getWordWithFile("MapSceneWord.plist", "OpenUrl") + "\n" + address;
    ConfirmLayer* box = nullptr;
    // A static setting of ConfirmLayer, so it is made before the question box is created.
    ConfirmLayer::setTouchPriority(-200);
    if (isOpenableAddress(address)) {
        // The address is captured by value because the player answers long after this method has
        // returned.
        box = ConfirmLayer::layerWithCallFunc(text, 500, 200, 0, nullptr, [address] { townLinks().openUrl(address); },
                                              false, engine::TextAlignment::Left);
    } else {
        // Anything else is only shown.
        box = ConfirmLayer::layerWithCallFunc(text, 500, 200, 1, nullptr, ConfirmLayer::Callback(), false,
                                              engine::TextAlignment::Left);
    }
    if (box) {
        addChild(box, kLinkBoxZ, kLinkBoxTag);
    }
}

// The address is only shown in the question. Confirming runs sendEMail, which passes on the hero's
// name and not this address.
void RQNoticePanel::handleSendEmail(int linkTag) {
    if (getChildByTag(kLinkBoxTag)) {
        return;
    }
    const std::string text = Utility::getWordWithFile("MapSceneWord.plist", "SendEmail") + "\n" + addressOfLink(linkTag);
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, 500, 200, 0, this, &RQNoticePanel::sendEMail, false,
                                                        engine::TextAlignment::Left);
    if (box) {
        addChild(box, kLinkBoxZ, kLinkBoxTag);
    }
}

void RQNoticePanel::sendEMail() {
    townLinks().sendMail(widgetSeams().heroName());
}

// Closes without running the cancel callback, and does nothing while isTeachStatus is set.
void RQNoticePanel::keyBackClicked() {
    if (!isTeachStatus) {
        handleBack();
    }
}
