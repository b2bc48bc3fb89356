/*
 * Lays out rich text with a cursor: currentX_ runs along the open line, currentLineTop_ is the
 * distance from the panel's top, and lineHeight_ grows with the tallest item. Most items end up in
 * place(), which positions a node and moves the cursor, while nextLine() turns the finished line
 * into a new top. Wrapped text first goes through breakText() and is then placed line by line.
 * Layout dictionaries feed the same methods entry by entry, and a nested panel runs the whole
 * process again with its own cursor. Line tops count downwards, so they are negated for node
 * positions.
 */
#include "src/widgets/label_panel.h"

#include <algorithm>

#include "engine/base/dictionary.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/label_ttf.h"
#include "src/core/game_tools_values.h"
#include "src/core/shared_constants.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/text_break.h"
#include "src/widgets/widget_seams.h"

namespace {

constexpr engine::Color3B kRuleColor{52, 66, 115};
constexpr engine::Color3B kLinkColor{71, 209, 255};
constexpr char kSkillDescriptionFile[] = "word/SkillDescribe.plist";
// Nested "labelPanel" entries deeper than this are skipped: a layout file that names itself
// would otherwise recurse without end.
constexpr int kMaxPanelNesting = 16;
// Shared by all panels, because each nesting level is a separate RQLabelPanel. It counts the
// addLabelPanelWithData calls now in progress and is back at 0 when the outermost one returns.
int panelNesting = 0;

float widthInPixels(const engine::Node* node) { return node->getContentSizeInPixels().width; }
float heightInPixels(const engine::Node* node) { return node->getContentSizeInPixels().height; }

// An untextured sprite drawn as a solid bar of the given pixel size.
engine::Sprite* solidBar(float widthPixels, float heightPixels, engine::Color3B color) {
    engine::Sprite* bar = engine::Sprite::create();
    // The texture rectangle is set in points, so the pixel size has to be converted first.
    const engine::Size points = GameTools::RQ_SIZE_PIXELS_TO_POINTS({widthPixels, heightPixels});
    bar->setTextureRect({0, 0, points.width, points.height});
    bar->setColor(color);
    return bar;
}

}  // namespace

RQLabelPanel::RQLabelPanel(int maxWidth, int rowSpace) : maxWidth_(maxWidth), rowSpace_(rowSpace) {
    Sprite::init();
    autorelease();
    setAnchorPoint({0, 1});
}

RQLabelPanel::~RQLabelPanel() = default;

int RQLabelPanel::getHeight() const {
    // The open line counts as if it were already closed: with top 24, line height 20 and row space
    // 4 the result is 48, exactly the top that nextLine(true) would set. A line of height 0 adds
    // nothing.
    return lineHeight_ != 0 ? currentLineTop_ + lineHeight_ + rowSpace_ : currentLineTop_;
}

void RQLabelPanel::nextLine(bool force) {
    if (currentX_ >= maxWidth_ || force) {
        // An empty line still moves down by the row space, so repeated calls with force add up:
        // five on a fresh panel with row space 4 put the top at 20.
        currentLineTop_ += lineHeight_ + rowSpace_;
        lineHeight_ = 0;
        currentX_ = 0;
        // Only the pointers are dropped; the nodes stay children of the panel. From here on
        // setLineAndTag() finds nothing until another node is placed.
        lineNodes_.clear();
    }
}

void RQLabelPanel::addSpace(int pixels) {
    currentX_ += pixels;
    // A space that reaches the maximum width ends the line, and what goes beyond it is lost
    // because the cursor returns to 0.
    nextLine(false);
}

void RQLabelPanel::addLine() { addLine(kRuleColor, 0); }

void RQLabelPanel::addLine(engine::Color3B color, int margin) {
    // Closes the current line even when it is empty, so a rule costs the row space twice. On a
    // fresh panel with row space 4 and margin 0, the rule sits at 4 and the next line starts at 4
    // + 1 + 4 = 9.
    nextLine(true);
    // Ten pixels narrower than the panel and centred, which leaves about five free on each side.
    engine::Sprite* rule = solidBar(static_cast<float>(maxWidth_ - 10), 1, color);
    rule->setAnchorPoint({0.5f, 1});
    rule->setPositionInPixels({static_cast<float>(maxWidth_ / 2), static_cast<float>(-currentLineTop_ - margin)});
    addChild(rule);
    // The margin counts above and below the rule, so the following line keeps the same distance as
    // the preceding one.
    lineHeight_ = static_cast<int>(heightInPixels(rule)) + 2 * margin;
    nextLine(true);
}

void RQLabelPanel::place(engine::Node* node, float width, float centringWidth, float height, int offsetY,
                         bool center) {
    // Centring ignores the cursor and uses the whole panel width: a node 100 wide in a panel of
    // 300 starts at 100 even if the line already holds something. The cursor still advances by
    // width below, so a centred item uses up room on the line too.
    const float x = center ? (static_cast<float>(maxWidth_) - centringWidth) * 0.5f : static_cast<float>(currentX_);
    node->setPositionInPixels({x, static_cast<float>(-currentLineTop_ - offsetY)});
    addChild(node);
    currentX_ = static_cast<int>(static_cast<float>(currentX_) + width);
    // The offset pushes the node down and so belongs to the line's height: a node 20 high with
    // offset 5 needs 25. A lower item never shrinks the line.
    lineHeight_ = std::max(lineHeight_, static_cast<int>(height + static_cast<float>(offsetY)));
    lineNodes_.push_back(node);
}

void RQLabelPanel::addLabelTTFWithStr(const std::string& text, int fontSize, engine::Color3B color, int offsetY,
                                      bool center) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, sFontNormal, static_cast<float>(fontSize));
    label->setAnchorPoint({0, 1});
    label->setColor(color);
    // The line stays open even if the label reaches the maximum width. wrapText() depends on this,
    // because setLineAndTag() needs the label to be still in lineNodes_.
    place(label, widthInPixels(label), widthInPixels(label), heightInPixels(label), offsetY, center);
}

void RQLabelPanel::addLabelTTFWithLabel(engine::LabelTTF* label, int gap, int offsetY, bool center) {
    if (!label) {
        return;
    }
    currentX_ += gap;
    label->setAnchorPoint({0, 1});
    place(label, widthInPixels(label), widthInPixels(label), heightInPixels(label), offsetY, center);
    // The width is checked only after placing, so a label that is too wide stays on this line and
    // the next item starts a new one.
    nextLine(false);
}

void RQLabelPanel::addSprite(const std::string& imageFile, int offsetY, bool center) {
    engine::Sprite* sprite = engine::Sprite::create(imageFile);
    if (!sprite) {
        return;
    }
    sprite->setAnchorPoint({0, 1});
    // The cursor and the line height use the scaled size, while centring uses the unscaled width.
    place(sprite, widthInPixels(sprite) * sprite->getScaleX(), widthInPixels(sprite),
          heightInPixels(sprite) * sprite->getScaleY(), offsetY, center);
}

void RQLabelPanel::addSprite(engine::Sprite* sprite, int offsetY, bool center, bool countHeight) {
    if (!sprite) {
        return;
    }
    // Anchored at the middle of its left edge, so offsetY is the distance from the line top to the
    // sprite's middle, not to its upper edge.
    sprite->setAnchorPoint({0, 0.5f});
    const int heightBefore = lineHeight_;
    place(sprite, widthInPixels(sprite) * sprite->getScaleX(), widthInPixels(sprite),
          heightInPixels(sprite) * sprite->getScaleY(), offsetY, center);
    if (!countHeight) {
        // Undoes the growth made by place(), so the sprite may stick out of the line without
        // pushing later lines down.
        lineHeight_ = heightBefore;
    }
}

void RQLabelPanel::addSpriteWithSprite(engine::Sprite* sprite, int gap, int offsetY) {
    if (!sprite) {
        return;
    }
    currentX_ += gap;
    sprite->setAnchorPoint({0, 1});
    place(sprite, widthInPixels(sprite) * sprite->getScaleX(), widthInPixels(sprite),
          heightInPixels(sprite) * sprite->getScaleY(), offsetY, false);
    nextLine(false);
}

void RQLabelPanel::addSplitLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int offsetY,
                                    int nestedMaxWidth, int nestedRowSpace) {
    auto* nested = new RQLabelPanel(nestedMaxWidth, nestedRowSpace);
    nested->addLabelTTF(text, fontSize, color, 0, false);
    // The nested panel's height counts without the offset.
    const int heightBefore = lineHeight_;
    // The full nested width is taken, however short the text is: with nestedMaxWidth 200 the next
    // item starts 200 pixels further on even after a single word.
    place(nested, static_cast<float>(nested->getWidth()), static_cast<float>(nested->getWidth()), 0, offsetY, false);
    lineHeight_ = std::max(heightBefore, nested->getHeight());
}

void RQLabelPanel::addLabelTTF(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center) {
    wrapText(text, fontSize, color, offsetY, center, widgets::BreakRule::Words, 0);
}

void RQLabelPanel::addLabelTTF2(const std::string& text, int fontSize, engine::Color3B color, int offsetY,
                                bool center) {
    wrapText(text, fontSize, color, offsetY, center, widgets::BreakRule::PerPosition, 0);
}

void RQLabelPanel::addLabelTTFWithTag(const std::string& text, int fontSize, engine::Color3B color, int offsetY,
                                      int tag, bool center) {
    wrapText(text, fontSize, color, offsetY, center, widgets::BreakRule::PerPositionLinks, tag);
}

void RQLabelPanel::wrapText(const std::string& text, int fontSize, engine::Color3B color, int offsetY, bool center,
                            widgets::BreakRule rule, int tag) {
    // One scratch label measures every candidate line; it is never shown.
    engine::RefPtr<engine::LabelTTF> scratch(engine::LabelTTF::create(text, sFontNormal, static_cast<float>(fontSize)));
    const widgets::MeasureText measure = [&scratch](std::string_view piece) {
        scratch->setString(std::string(piece));
        return widthInPixels(scratch.get());
    };
    // Breaking starts at the cursor, so the first piece has to fit only the room left on the open
    // line, while later pieces get the full width.
    const widgets::BrokenText broken = widgets::breakText(text, currentX_, maxWidth_, fontSize, rule, measure);
    if (broken.closeOpenLine) {
        nextLine(true);
    }
    for (std::size_t i = 0; i < broken.lines.size(); ++i) {
        // The first piece continues the open line and each later one starts a new line. Nothing
        // closes the last one, which lets following items sit beside it.
        if (i > 0) {
            nextLine(true);
        }
        addLabelTTFWithStr(broken.lines[i], fontSize, color, offsetY, center);
        if (tag != 0) {
            // Each line is tagged and counted separately: a text that breaks into three lines with
            // tag 1000 gets 1000, 1001 and 1002 and calls the counter for 1000 three times.
            setLineAndTag(tag + static_cast<int>(i));
            RQNoticePanel::plusHMnumber(tag >= 1000 ? 1000 : 900);
        }
    }
}

void RQLabelPanel::setLineAndTag(int tag) {
    if (lineNodes_.empty()) {
        return;
    }
    engine::Node* label = lineNodes_.back();
    label->setTag(tag);
    // The last node may be of any kind, so one that has no colour keeps its look but is still
    // tagged and underlined.
    if (auto* colorable = dynamic_cast<engine::Colorable*>(label)) {
        colorable->setColor(kLinkColor);
    }
    const float width = static_cast<float>(static_cast<int>(widthInPixels(label)));
    engine::Sprite* underline = solidBar(width, 1, kLinkColor);
    underline->setAnchorPoint({0, 0});
    const engine::Point labelPixels = label->getPositionInPixels();
    // The label hangs from its top-left corner, so y minus its height is its bottom edge, and the
    // bar lies 5 pixels above that. For a label at -24 with height 20 this gives -39.
    underline->setPositionInPixels({labelPixels.x, labelPixels.y + 5 - heightInPixels(label)});
    // Added directly instead of through place(), so the underline neither moves the cursor nor
    // becomes the line's last node.
    addChild(underline);
}

void RQLabelPanel::resetPanelWithDict(engine::Dictionary* dictionary) {
    removeAllChildren(true);
    // The list holds unowned pointers to the children just removed, so it must be emptied together
    // with them.
    lineNodes_.clear();
    if (!dictionary || dictionary->count() == 0) {
        return;
    }
    for (std::size_t i = 0; i < dictionary->count(); ++i) {
        // Entries are read by number, which fixes their order whatever order the dictionary keeps.
        // The keys must run from 0 without gaps: with keys 0, 1 and 3 the count is 3 and entry 3
        // is never read. An unknown type adds nothing.
        engine::Dictionary* entry = dictionary->dictionaryForKey(std::to_string(i));
        const std::string type = GameTools::valueForKey("type", entry);
        if (type == "sprite") {
            addSpriteWithData(entry);
            // addSprite() does not check the width itself, so a full line has to be closed here.
            nextLine(false);
        } else if (type == "labelTTF") {
            addLabelTTFWithData(entry);
            nextLine(false);
        } else if (type == "labelPanel") {
            addLabelPanelWithData(entry);
            nextLine(false);
        } else if (type == "line") {
            addLine();
        } else if (type == "enter") {
            nextLine(true);
        } else if (type == "space") {
            currentX_ += GameTools::intForKey("number", entry);
            nextLine(false);
        }
    }
}

void RQLabelPanel::resetPanelWithFile(const std::string& path, const char* key) {
    const std::size_t slash = path.find('/');
    // Only the first folder is replaced: "a/b/c.plist" becomes "word/b/c.plist", and a bare file
    // name just gets the prefix.
    const std::string name = std::string(sPathWord) + (slash == std::string::npos ? path : path.substr(slash + 1));
    engine::Dictionary* file = nullptr;
    if (name == kSkillDescriptionFile) {
        file = widgetSeams().skillDescriptions();
    } else {
        file = engine::plist::dictionaryWithContentsOfFile(engine::FileUtils::getInstance().fullPathFromRelativePath(name));
    }
    // A missing file or a null key passes null on, which still removes the children and leaves the
    // panel empty.
    resetPanelWithDict(file && key ? file->dictionaryForKey(key) : nullptr);
}

void RQLabelPanel::addSpriteWithData(engine::Dictionary* entry) {
    addSprite(GameTools::valueForKey("path", entry), GameTools::intForKey("offsetY", entry),
              GameTools::boolForKey("center", entry));
}

void RQLabelPanel::addLabelTTFWithData(engine::Dictionary* entry) {
    // An absent or empty colour falls back to the default word colour instead of being parsed.
    const engine::Color3B color = GameTools::valueForKey("color", entry).empty()
                                      ? sDefaultWordColor
                                      : GameTools::ccc3ForKey("color", entry);
    addLabelTTF(GameTools::valueForKey("string", entry), GameTools::intForKey("fontSize", entry), color,
                GameTools::intForKey("offsetY", entry), GameTools::boolForKey("center", entry));
}

void RQLabelPanel::addLabelPanelWithData(engine::Dictionary* entry) {
    if (panelNesting >= kMaxPanelNesting) {
        return;
    }
    // The destructor lowers the counter on every way out of the function, so the limit stays
    // correct for later panels.
    struct Nesting {
        Nesting() { ++panelNesting; }
        ~Nesting() { --panelNesting; }
    } nesting;
    auto* nested = new RQLabelPanel(GameTools::intForKey("maxWidth", entry), GameTools::intForKey("rowSpace", entry));
    nested->setAnchorPoint({0, 1});
    nested->setPositionInPixels({static_cast<float>(currentX_), static_cast<float>(-currentLineTop_)});
    // A layout given inline wins; panelFile and panelKey are read only when there is no "panel"
    // dictionary.
    if (engine::Dictionary* panel = entry ? entry->dictionaryForKey("panel") : nullptr) {
        nested->resetPanelWithDict(panel);
    } else {
        const std::string panelKey = GameTools::valueForKey("panelKey", entry);
        nested->resetPanelWithFile(GameTools::valueForKey("panelFile", entry), panelKey.c_str());
    }
    addChild(nested);
    // Done by hand after filling, because the nested height is known only then. As in
    // addSplitLabelTTF(), the cursor moves by the full nested width.
    currentX_ += nested->getWidth();
    lineHeight_ = std::max(lineHeight_, nested->getHeight());
    lineNodes_.push_back(nested);
}
