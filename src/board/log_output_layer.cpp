/*
 * Keeps the game's log lines and shows them in a panel that can be folded and scrolled. The lines
 * live in a list outside the panel, so they outlast it, and a new panel redraws them. The newest
 * line stands on top and older ones move down; when the panel is full the oldest goes. Folding
 * switches touches off, slides the boxes and then resets clips, scroll position and touch areas in
 * one place. Touches reach the icon and the arrows through a list of rectangles, and dragging
 * scrolls the lines.
 */
#include "src/board/log_output_layer.h"

#include <cstdio>
#include <ctime>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"

namespace {

constexpr int kUpperBoxHeight = 142;
// The two boxes together: 142 + 46 = 188.
constexpr int kPanelHeight = 188;
constexpr int kLowerBoxHeight = 46;
constexpr int kUpArrowTag = 10;
constexpr int kDownArrowTag = 20;
constexpr int kTouchMargin = 10;
constexpr char kClick[] = "UI_click.wav";

std::vector<std::string> vLogOutput;
// Counts the lines drawn on the current panel, not those stored. The two differ after
// addChessBoardLog, which stores a line without drawing it.
int curLogCount = 0;
// Kept outside the panel, so a new one opens folded or unfolded as the last one was left.
bool isLogExtend = false;

// The stored list keeps the newest lines only, whether or not a panel shows them.
void storeLine(const std::string& line) {
    while (vLogOutput.size() >= static_cast<std::size_t>(LogOutputLayer::kMaxLines)) vLogOutput.erase(vLogOutput.begin());
    vLogOutput.push_back(line);
}

std::string boardImage(const char* name) { return std::string(sPathBoardUI) + name; }

void showTexture(engine::Sprite* sprite, const std::string& file) {
    // If the image cannot be loaded, the sprite keeps the texture it has.
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    if (sprite && texture) sprite->setTexture(texture);
}

engine::Rect grown(engine::Rect rect) { return GameTools::RQ_SCALE_TOUCHRECT(rect, kTouchMargin); }

}  // namespace

// Local time with two digits each, so five past nine in the morning gives "-09:05 " between the
// two colour codes.
std::string LogOutputLayer::timeStamp() {
    const std::time_t now = GameTools::secondsNow();
    std::tm local{};
    localtime_r(&now, &local);
    char clock[16];
    std::snprintf(clock, sizeof clock, "-%02d:%02d ", local.tm_hour, local.tm_min);
    // Red stamp, then back to the normal text colour for the line itself.
    return std::string(sTextColor[1]) + clock + sTextColor[2];
}

// Only stores the line, so it works without a panel. An open panel shows it after refreshLog.
void LogOutputLayer::addChessBoardLog(const std::string& text, bool stamp) { storeLine(stamp ? timeStamp() + text : text); }

// Resets the panel's state but keeps the stored lines; clearStoredLines is there for those.
void LogOutputLayer::resetData() {
    isLogExtend = false;
    curLogCount = 0;
}

void LogOutputLayer::clearStoredLines() { vLogOutput.clear(); }
const std::vector<std::string>& LogOutputLayer::storedLines() { return vLogOutput; }
bool LogOutputLayer::getIsLogExtend() { return isLogExtend; }
int LogOutputLayer::getCurLogCount() { return curLogCount; }

// The layer is returned autoreleased, so the caller has to add it to a parent or retain it. A
// failed init gives null.
LogOutputLayer* LogOutputLayer::create() {
    auto* layer = new LogOutputLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int LogOutputLayer::visibleLines() const { return isLogExtend ? kExpandedLines : kCollapsedLines; }

bool LogOutputLayer::init() {
    if (!engine::Layer::init()) return false;
    // A new panel has no labels yet; showStoredLines counts them up again below.
    curLogCount = 0;
    touchesOn_ = true;
    width_ = iPlatfrom == 0 ? 450 : 500;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(true);

    holder_ = engine::Node::create();
    holder_->setPositionInPixels({400, 0});
    addChild(holder_, 0, 0);

    // The clip hides the part of the upper box that slides below it when the panel is folded.
    ClipLayer* upperClip = ClipLayer::layerWithClipWidthHeight(width_, kUpperBoxHeight);
    upperClip->setPositionInPixels({0, static_cast<float>(kLowerBoxHeight)});
    holder_->addChild(upperClip, 0, 0);
    upperBox_ = GameTools::createHalfRoundRect(width_, kUpperBoxHeight, 0);
    upperClip->addChild(upperBox_, 0, 0);
    icon_ = engine::Sprite::create(boardImage(isLogExtend ? "min.png" : "extend.png"));
    // An empty sprite replaces a missing image, so the later calls on the icon always have a node.
    if (!icon_) icon_ = engine::Sprite::create();
    icon_->setAnchorPoint({1, 1});
    icon_->setPositionInPixels({static_cast<float>(width_ - 2), 140});
    upperBox_->addChild(icon_, 0, 0);

    auto arrow = [&](engine::Point anchor, float y, int tag, bool flipped) {
        engine::Sprite* sprite = engine::Sprite::create(boardImage("zhiding.png"));
        if (!sprite) sprite = engine::Sprite::create();
        sprite->setFlipY(flipped);
        sprite->setAnchorPoint(anchor);
        sprite->setPositionInPixels({0, y});
        sprite->setVisible(isLogExtend);
        holder_->addChild(sprite, 1, tag);
        return sprite;
    };
    upArrow_ = arrow({0, 1}, 186, kUpArrowTag, false);
    downArrow_ = arrow({0, 0}, 0, kDownArrowTag, true);
    holder_->addChild(GameTools::createHalfRoundRect(width_, kLowerBoxHeight, 1), -1, engine::Node::kNoTag);

    const int shown = visibleLines() * kLineHeight;
    // Two clips are nested: the inner one slides with the lines during folding, while the outer
    // one stays in place as a fixed window.
    outerClip_ = ClipLayer::layerWithClipWidthHeight(width_, shown);
    outerClip_->setPositionInPixels({0, 10});
    holder_->addChild(outerClip_, 2, engine::Node::kNoTag);
    linesClip_ = ClipLayer::layerWithClipWidthHeight(width_, shown);
    outerClip_->addChild(linesClip_, 0, engine::Node::kNoTag);
    lines_ = engine::Node::create();
    // Lines hang downwards from this node, so its origin belongs at the top edge of the window.
    lines_->setPositionInPixels({0, static_cast<float>(shown)});
    linesClip_->addChild(lines_, 0, engine::Node::kNoTag);
    panelRect_ = {holder_->getPositionInPixels(), {static_cast<float>(width_), static_cast<float>(kPanelHeight)}};

    // This comes before the touch areas are registered, because it moves the upper box and the
    // icon with it. updateTouchRect does nothing on this first pass, as the list is still empty.
    setLogExtend(isLogExtend);
    showStoredLines();
    touchRects_.clear();
    Utility::addTouchRect(grown(Utility::getNodeTouchRect(icon_)), 0, icon_, touchRects_);
    Utility::addTouchRect(grown(Utility::getNodeTouchRect(upArrow_)), 1, upArrow_, touchRects_);
    Utility::addTouchRect(grown(Utility::getNodeTouchRect(downArrow_)), 2, downArrow_, touchRects_);
    return true;
}

void LogOutputLayer::onEnter() {
    setTouchEnabled(true);
    engine::Layer::onEnter();
}

void LogOutputLayer::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void LogOutputLayer::showStoredLines() {
    while (vLogOutput.size() > static_cast<std::size_t>(kMaxLines)) vLogOutput.erase(vLogOutput.begin());
    // A copy, because addLog can erase from the stored list through delLog while the loop is
    // running.
    const std::vector<std::string> lines = vLogOutput;
    // Stored lines carry their stamp already; passing true would stamp and store them a second
    // time.
    for (const std::string& line : lines) addLog(line, false);
}

// Puts a line on top of the panel. With stamp set it counts as new and is stored too; otherwise it
// is only drawn.
void LogOutputLayer::addLog(const std::string& text, bool stamp) {
    if (curLogCount >= kMaxLines) delLog();
    for (engine::Node* line : lines_->getChildren()) {
        const engine::Point at = line->getPositionInPixels();
        // Each older line moves down one row, which frees y = 0 for the new one. After three lines
        // they stand at 0, -1 and -2 line heights.
        line->setPositionInPixels({at.x, at.y - kLineHeight});
    }
    std::string shown = text;
    if (stamp) {
        shown = timeStamp() + text;
        storeLine(shown);
    }
    engine::Layer* label = GameTools::createDiffColorWord(shown, sFontNormal, iFontSize[18], {0, 1}, 0, false);
    if (label) {
        label->setPositionInPixels({40, 0});
        // The tag is the line's age order: the oldest is 0, and delLog depends on that.
        lines_->addChild(label, 0, curLogCount);
    }
    ++curLogCount;
}

// Redraws the panel from the stored list, which brings in lines that were stored without being
// drawn. The count has to return to 0 so that the tags start from 0 again.
void LogOutputLayer::refreshLog() {
    lines_->removeAllChildren(true);
    curLogCount = 0;
    showStoredLines();
}

// Drops the oldest line from both the list and the panel. The remaining tags move down by one, so
// the next oldest becomes 0. Positions need no change, because the oldest line is the bottom one.
void LogOutputLayer::delLog() {
    if (!vLogOutput.empty()) vLogOutput.erase(vLogOutput.begin());
    lines_->removeChildByTag(0, true);
    for (engine::Node* line : lines_->getChildren()) line->setTag(line->getTag() - 1);
    if (curLogCount > 0) --curLogCount;
}

// Sets the folded or unfolded state at once, without sliding. Folded, the upper box sits four line
// heights lower.
void LogOutputLayer::setLogExtend(bool extend) {
    isLogExtend = extend;
    setIconEnable();
    upperBox_->setPositionInPixels({0, extend ? 0.0f : -4.0f * kLineHeight});
    setIconTouchEnable();
}

// The data pointer is only tested, not used: null folds the panel and anything else unfolds it.
// Touches stay off until setIconTouchEnable runs at the end of the slide.
void LogOutputLayer::setLogOutputExtendAction(engine::Node*, void* data) {
    const bool expand = data != nullptr;
    isLogExtend = expand;
    touchesOn_ = false;
    // When folding, the arrows vanish before the slide; when unfolding, setIconTouchEnable shows
    // them after it.
    if (!expand) setIconEnable();
    const engine::Point by{0, GameTools::RQ_NUM_PIXELS_TO_POINTS((expand ? 4.0f : -4.0f) * kLineHeight)};
    upperBox_->runAction(engine::MoveBy::create(0.2f, by));
    linesClip_->runAction(engine::Sequence::create(engine::MoveBy::create(0.2f, by),
                                                   engine::CallFunction::create(this, &LogOutputLayer::setIconTouchEnable)));
}

void LogOutputLayer::setIconEnable() {
    showTexture(icon_, boardImage(isLogExtend ? "min.png" : "extend.png"));
    upArrow_->setVisible(isLogExtend);
    downArrow_->setVisible(isLogExtend);
}

// Brings the panel to rest after a change of state. The inner clip returns from its slide, both
// clips take the new height, and the lines go back to the newest, so an earlier scroll position is
// lost.
void LogOutputLayer::setIconTouchEnable() {
    touchesOn_ = true;
    if (isLogExtend) setIconEnable();
    const int shown = visibleLines() * kLineHeight;
    linesClip_->setPositionInPixels({0, 0});
    linesClip_->setClipWidthHeight(width_, shown);
    outerClip_->setClipWidthHeight(width_, shown);
    lines_->setPositionInPixels({0, static_cast<float>(shown)});
    panelRect_ = {holder_->getPositionInPixels(), {static_cast<float>(width_), static_cast<float>(shown + 20)}};
    updateTouchRect();
}

void LogOutputLayer::updateTouchRect() {
    if (touchRects_.empty()) return;
    // Only the icon moves with the upper box. The arrows hang on the holder, so their areas stay
    // valid.
    Utility::setTouchRect(grown(Utility::getNodeTouchRect(icon_)), 0, touchRects_);
}

// Scrolls the unfolded panel so that the given line, counted from the newest as 0, is on top.
// Negative values are ignored, which covers downLine when the lines do not fill the panel.
void LogOutputLayer::setLine(int line) {
    if (line < 0) return;
    lines_->setPositionInPixels({0, static_cast<float>((line + kExpandedLines) * kLineHeight)});
}

void LogOutputLayer::upLine() {
    setLine(0);
    upArrow_->setVisible(false);
    downArrow_->setVisible(curLogCount > kExpandedLines);
}

void LogOutputLayer::downLine() {
    setLine(curLogCount - kExpandedLines);
    downArrow_->setVisible(false);
    upArrow_->setVisible(curLogCount >= kExpandedLines + 1);
}

bool LogOutputLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = engine::Director::shared()->convertToGL(touch->getLocationInView());
    // A touch outside the panel or during a slide is refused and left to other layers. The panel's
    // rectangle is kept in pixels, but touches arrive in points.
    if (!touchesOn_ || !grown(GameTools::RQ_RECT_PIXELS_TO_POINTS(panelRect_)).containsPoint(point)) return false;
    handleTouchSpritePool(point);
    return true;
}

void LogOutputLayer::handleTouchSpritePool(engine::Point point) {
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        if (area.tag == 0) {
            // Passing this is only a non-null mark for unfolding.
            void* expand = isLogExtend ? nullptr : this;
            Utility::handleBtnCallBack(icon_, this, &LogOutputLayer::setLogOutputExtendAction, expand, Utility::kKeepAnchor,
                                       kClick);
        } else if (area.tag == 1 && isLogExtend) {
            Utility::handleBtnCallBack(upArrow_, this, &LogOutputLayer::upLine, Utility::kKeepAnchor, kClick);
        } else if (area.tag == 2 && isLogExtend) {
            Utility::handleBtnCallBack(downArrow_, this, &LogOutputLayer::downLine, Utility::kKeepAnchor, kClick);
        }
        // The first area hit ends the search, even when it is an arrow that does nothing while the
        // panel is folded.
        return;
    }
}

void LogOutputLayer::ccTouchMoved(engine::Touch* touch) {
    if (!touchesOn_ || curLogCount <= visibleLines()) return;
    engine::Director* director = engine::Director::shared();
    const engine::Point now = director->convertToGL(touch->getLocationInView());
    const engine::Point before = director->convertToGL(touch->getPreviousLocationInView());
    // Cutting to whole points means that a move of 0.7 does not scroll.
    const float dy = static_cast<float>(static_cast<int>(now.y - before.y));
    const float lowest = GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(visibleLines() * kLineHeight));
    const float highest = GameTools::RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(curLogCount * kLineHeight));
    const engine::Point at = lines_->getPosition();
    // At the lower limit the newest line is on top, at the upper one the oldest is at the bottom.
    // With 5 rows visible, 8 lines and a line height of 20, y stays between 100 and 160 pixels
    // before conversion.
    lines_->setPosition({at.x, std::min(highest, std::max(lowest, at.y + dy))});
}
