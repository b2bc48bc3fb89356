/*
 * Assembles the confirm, notice, lottery and tool dialogs, the help frame, the bank panel and the
 * task row out of sprites and labels. Each builder returns a node tree for the caller to add, and
 * most of them lay out children in pixels from the lower left corner of the frame. Presses are not
 * handled here: tags are what identifies buttons and labels, and their numbers differ from one
 * frame to the next. Shared helpers place the buttons, the close mark and the window centring.
 */
#include "src/core/game_tools_dialogs.h"

#include <cstdio>

#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/links/model_links.h"
#include "src/core/links/save_links.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_rich_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_words.h"

namespace GameTools {

namespace {

constexpr char kCustomWords[] = "customWord.plist";

std::string customWord(const std::string& key) { return Utility::getWordWithFile(kCustomWords, key); }

engine::Size windowPixels() { return engine::Director::shared()->getWinSizeInPixels(); }

// The shown size of a button: its pixel size times its scale, truncated.
struct ButtonSize {
    int width = 0;
    int height = 0;
};
// A button 161 pixels wide at scale 0.5 counts as 80. The scale must be final before this is
// called.
ButtonSize shownSize(const engine::Sprite* button) {
    const engine::Size size = pixelSizeOf(button);
    return {static_cast<int>(size.width * button->getScaleX()), static_cast<int>(size.height * button->getScaleY())};
}

void addAt(engine::Node* parent, engine::Node* child, engine::Point pixels, int tag, int z = 0) {
    // Accepting null lets callers pass art that may have failed to load without a check of their
    // own.
    if (child == nullptr) return;
    child->setPositionInPixels(pixels);
    parent->addChild(child, z, tag);
}

// The message of the confirm bodies: wrapped in a box 100 pixels narrower than the body.
engine::LabelTTF* message(const std::string& text, int width, engine::TextAlignment alignment) {
    // The width is given in pixels but the label wants points, hence the conversion: a body 400
    // wide wraps its text at 300 pixels.
    return createWord(text, {RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(width - 100)), 0}, alignment, sFontNormal,
                      custom_font_size[10], sDefaultWordColor);
}

// The buttons of a type on the bottom edge (y = buttonY); returns the height of the buttons shown.
int addButtons(engine::Node* body, int width, int buttonType, float buttonY, engine::Point anchor, int firstTag) {
    const int half = width / 2;
    if (buttonType == 0) {
        engine::Sprite* confirm = createGeneralButton2(customWord("confirm"));
        engine::Sprite* cancel = createGeneralButton2(customWord("cancel"));
        // The pair is shown whole or not at all. The result 0 then tells the caller that no room
        // is taken by buttons.
        if (confirm == nullptr || cancel == nullptr) return 0;
        const ButtonSize size = shownSize(confirm);
        confirm->setAnchorPoint(anchor);
        cancel->setAnchorPoint(anchor);
        // With centred anchors the pair leaves a gap of 20 pixels around the middle: for a body
        // 400 wide and buttons 120 wide, the centres are at 130 and 270. Both use the width of the
        // confirm button. Confirm gets firstTag and cancel the next number.
        addAt(body, confirm, {static_cast<float>(half - size.width / 2 - 10), buttonY}, firstTag);
        addAt(body, cancel, {static_cast<float>(half + size.width / 2 + 10), buttonY}, firstTag + 1);
        return size.height;
    }
    if (buttonType == 1 || buttonType == 2) {
        engine::Sprite* button = createGeneralButton2(customWord(buttonType == 1 ? "confirm" : "buy"));
        if (button == nullptr) return 0;
        button->setAnchorPoint(anchor);
        // A single button takes firstTag whether it says confirm or buy, so the caller must
        // remember which type it asked for.
        addAt(body, button, {static_cast<float>(half), buttonY}, firstTag);
        return shownSize(button).height;
    }
    // Other types mean a frame without buttons.
    return 0;
}

void addCloseMark(engine::Node* body, int width, int height) {
    engine::Sprite* mark = Utility::spriteWithSpriteFile("zhujiemian.sprite", "clip2");
    if (mark == nullptr) return;
    mark->setAnchorPoint({1, 1});
    // Tag 3 is the close mark in the confirm and notice frames, but the message text in the
    // lottery and tool frames.
    addAt(body, mark, {static_cast<float>(width - 3), static_cast<float>(height - 1)}, 3);
}

void centreInWindow(engine::Node* body, int width, int height) {
    const engine::Size window = windowPixels();
    // Places the lower left corner, so half the body is subtracted: a 400 by 180 body in a 960 by
    // 640 window goes to (280, 230). The integer halves keep it on whole pixels.
    body->setPositionInPixels({static_cast<float>(static_cast<int>(window.width / 2) - width / 2),
                               static_cast<float>(static_cast<int>(window.height / 2) - height / 2)});
}

void setBalance(engine::Node* panel, int tag, int value) {
    // A missing child or one that is not a label makes the cast null, and the call does nothing.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildByTag(tag))) label->setString(std::to_string(value));
}

int diamonds() {
    return saveLinks().diaNum();
}
int gold() {
    return saveLinks().goldNum();
}

}  // namespace

engine::Sprite* createConfirmAgainFrame(int width, int height, const std::string& text, int buttonType, bool closeMark,
                                        engine::TextAlignment alignment) {
    engine::Sprite* body = engine::Sprite::create();
    body->addChild(createGeneralBottomFrame(width, height, closeMark, true));
    addAt(body, message(text, width, alignment), {static_cast<float>(width / 2), static_cast<float>(height / 2)}, 0);
    // At y = 0 with centred anchors, the buttons straddle the lower edge of the frame. They get
    // tags 1 and 2, next to 0 for the message.
    addButtons(body, width, buttonType, 0, {0.5f, 0.5f}, 1);
    if (closeMark) addCloseMark(body, width, height);
    centreInWindow(body, width, height);
    return body;
}

engine::Sprite* createNoticeAgainFrame(int width, int height, const std::string& text, int buttonType, bool closeMark,
                                       bool dim) {
    engine::Sprite* body = engine::Sprite::create();
    engine::Layer* words =
        createDiffColorWord(text, sFontNormal, iFontSize[20], {0, 0}, static_cast<int>(width * 0.9), false);
    words->setAnchorPoint({0.5f, 0.5f});
    // The text is laid out and measured before the frame exists, because its height may enlarge
    // the frame.
    const float textHeight = words->getContentSizeInPixels().height;
    float y = 0;
    // The frame keeps at least 80 pixels beyond the text. With height 200, a text of 150 raises
    // the height to 230 and sets y to 200; a text of 60 leaves the height alone and sets y to 140.
    if (static_cast<float>(height) < textHeight + 80) {
        height = static_cast<int>(textHeight + 80);
        y = textHeight + 50;
    } else {
        y = static_cast<float>(static_cast<int>(height * 0.7));
    }
    addAt(body, words, {static_cast<float>(width) * 0.05f, y}, 0);
    // Built only now, with the final height. The z order of -1 puts it behind the words, which
    // were added earlier.
    body->addChild(createGeneralBottomFrame(width, height, closeMark, dim), -1);
    addButtons(body, width, buttonType, 0, {0.5f, 0.5f}, 1);
    if (closeMark) addCloseMark(body, width, height);
    centreInWindow(body, width, height);
    return body;
}

// Unlike the confirm and notice frames, the body comes back without a position, so the caller has
// to place it.
engine::Sprite* createLotteryConfirmFrame(int width, int height, const std::string& text, int buttonType) {
    engine::Sprite* body = engine::Sprite::create();
    body->addChild(createGeneralBottomFrame(width, height, false, true), 0, 0);
    int y = height / 2;
    if (buttonType == 0) {
        const int buttonHeight = addButtons(body, width, 0, 0, {0.5f, 0.5f}, 1);
        // Centres the message between the top of the buttons and the top of the frame. For height
        // 180 and buttons 60 high, 30 pixels of button reach into the frame, so y is 30 + 150 / 2
        // = 105 instead of 90. If the buttons are missing, it stays at 90.
        y = buttonHeight / 2 + (height - buttonHeight / 2) / 2;
    } else if (buttonType == 1) {
        addButtons(body, width, 1, 0, {0.5f, 0.5f}, 1);
    }
    addAt(body, message(text, width, engine::TextAlignment::Center),
          {static_cast<float>(width / 2), static_cast<float>(y)}, 3);
    return body;
}

engine::Sprite* createWarning_DiaNotEnough() {
    engine::Sprite* body = createLotteryConfirmFrame(400, 180, customWord("no_dia"), 1);
    const engine::Size window = windowPixels();
    // The 400 and 180 repeat the size passed above and must change with it.
    body->setPositionInPixels({(window.width - 400) / 2, (window.height - 180) / 2});
    return body;
}

engine::Sprite* createUseToolFrame(int width, int height, const std::string& title, const std::string& message,
                                   int price, int currency) {
    engine::Sprite* body = engine::Sprite::create();
    body->addChild(createGeneralBottomFrame(width, height, false, true), 0, 0);
    engine::LabelTTF* caption = createWord(title + " ", sFontTitle, custom_font_size[9], {255, 162, 0});
    caption->setAnchorPoint({0.5f, 1});
    addAt(body, caption, {static_cast<float>(width / 2), static_cast<float>(height - 10)}, 1);
    // The string parameter hides the message() helper inside this function, so the same wrapped
    // label is built directly.
    addAt(body, createWord(message, {RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(width - 100)), 0},
                           engine::TextAlignment::Left, sFontNormal, custom_font_size[10], sDefaultWordColor),
          {static_cast<float>(width / 2), static_cast<float>(height / 2)}, 3);
    // A price of 0 means there is no price row at all.
    if (price != 0) {
        engine::LabelTTF* priceWord = createWord(Utility::getWordWithFile("price"), iFontSize[18]);
        priceWord->setAnchorPoint({0, 0.5f});
        priceWord->setPositionInPixels({50, 55});
        body->addChild(priceWord);
        // Currency 0 is diamonds and 1 is gold; with another value the price word stands without
        // an amount.
        engine::Sprite* amount = currency == 0 ? createDiaWithNum(price) : currency == 1 ? createGoldWithNum(price) : nullptr;
        if (amount != nullptr) {
            const engine::Point at = priceWord->getPositionInPixels();
            // The offset follows the font size, so the amount clears the price word after the
            // launch doubling too. At one pixel per point, fontSize 14 gives x = 50 + 42 = 92, and
            // 28 gives 134.
            amount->setPositionInPixels({at.x + 3 * RQ_NUM_POINTS_TO_PIXELS(static_cast<float>(fontSize)), at.y - 3});
            body->addChild(amount);
        }
    }
    engine::Sprite* confirm = createGeneralButton2(customWord("confirm"));
    engine::Sprite* cancel = createGeneralButton2(customWord("cancel"));
    if (confirm != nullptr && cancel != nullptr) {
        const ButtonSize size = shownSize(confirm);
        // Anchored at the top and raised by half its height, a button 60 high spans y from 30 down
        // to -30, which matches the centred anchors of the other dialogs. The tags here are 4 and
        // 5, since 1 and 3 belong to the title and the text.
        const float y = static_cast<float>(size.height / 2);
        confirm->setAnchorPoint({0.5f, 1});
        cancel->setAnchorPoint({0.5f, 1});
        addAt(body, confirm, {static_cast<float>(width / 2 - size.width / 2 - 10), y}, 4);
        addAt(body, cancel, {static_cast<float>(width / 2 + size.width / 2 + 10), y}, 5);
    }
    return body;
}

engine::Layer* createEventHelpFrame(int width, int height, const std::string& title, const std::string& description,
                                    engine::Sprite* icon) {
    engine::Layer* frame = createFrame(width, height, true, 200);
    addAt(frame, createRoundedButton("确定"), {static_cast<float>(width / 2), 50}, 2);
    const float iconHeight = pixelSizeOf(icon).height;
    if (icon != nullptr) {
        icon->setAnchorPoint({0.5f, 0.5f});
        // The centre lies one icon height below the top: in a frame 400 high, an icon of 80 is
        // centred at y = 320 and keeps 40 pixels of margin above it. The title uses the same y.
        icon->setPositionInPixels({static_cast<float>(width) / 4, static_cast<float>(height) - iconHeight});
        frame->addChild(icon);
    }
    engine::LabelTTF* caption = createWord(title, sFontTitle, iFontSize[40], {239, 195, 0});
    caption->setPositionInPixels({static_cast<float>(2 * (width / 3)), static_cast<float>(height) - iconHeight});
    frame->addChild(caption);
    engine::LabelTTF* text = createWord(description, {RQ_NUM_PIXELS_TO_POINTS(static_cast<float>(width - 50)), 0},
                                        engine::TextAlignment::Left, iFontSize[20], {255, 255, 255});
    text->setAnchorPoint({0.5f, 1});
    // This sprite is made only to be measured and is never added to the frame. With a corner of
    // 30, an icon of 80 and a height of 400, the text starts at y = 290.
    const float cornerHeight = pixelSizeOf(Utility::spriteWithSpriteFile("map_ui.sprite", "clip1")).height;
    text->setPositionInPixels(
        {static_cast<float>(width / 2), static_cast<float>(static_cast<int>(height - cornerHeight - iconHeight))});
    frame->addChild(text);
    return frame;
}

engine::Sprite* getCustomBankPanel() {
    engine::Sprite* panel = engine::Sprite::create(std::string(sPathUIImages) + "bank.png");
    // If the picture is missing, an empty sprite takes its place, so the labels are still shown
    // and the result is not null.
    if (panel == nullptr) panel = engine::Sprite::create();
    panel->setAnchorPoint({0, 0});
    addAt(panel, createWord(customWord("charge"), sFontButton, iFontSize[24], {255, 248, 214}), {70, 39}, 0);
    engine::LabelTTF* dia = createWord(std::to_string(diamonds()), sFontButton, iFontSize[20], {255, 250, 208});
    // Anchored on the left, so a balance that gains digits after a refresh grows to the right and
    // keeps its start.
    dia->setAnchorPoint({0, 0.5f});
    // Tags 1 for diamonds and 2 for gold are what refreshCustomBankPanel looks up; change them in
    // both places.
    addAt(panel, dia, {180, 59}, 1);
    engine::LabelTTF* coins = createWord(std::to_string(gold()), sFontButton, iFontSize[20], {255, 250, 208});
    coins->setAnchorPoint({0, 0.5f});
    addAt(panel, coins, {180, 22}, 2);
    return panel;
}

void refreshCustomBankPanel(engine::Node* panel) {
    if (panel == nullptr) return;
    setBalance(panel, 1, diamonds());
    setBalance(panel, 2, gold());
}

engine::Sprite* createTaskPanel(RQTask* task) {
    TaskPanelData data;
    // A null task still gives a row, drawn from the defaults: kind 0, no stars, not accepted.
    if (task != nullptr) modelLinks().describeTask(task, data);
    return createTaskPanel(data);
}

engine::Sprite* createTaskPanel(const TaskPanelData& task) {
    const std::string background = std::string(sPathUIImages) + (task.accepted ? "task_bg_accept.png" : "task_bg_unaccept.png");
    engine::Sprite* row = engine::Sprite::create(background);
    if (row == nullptr) row = engine::Sprite::create();
    row->setAnchorPoint({0, 0.5f});
    const engine::Size size = pixelSizeOf(row);

    char key[32];
    // Kind 3 looks up "taskName_3". The buffer has room for the prefix and the longest int.
    std::snprintf(key, sizeof key, "taskName_%d", task.kind);
    int nameSize = custom_font_size[10];
    // Language 5 uses fixed sizes, so its task names do not take part in the launch doubling.
    if (iLanguage == 5) nameSize = iPlatfrom == 0 ? 9 : 18;
    engine::LabelTTF* name = createWord(Utility::getWordWithFile("TaskWord.plist", key), nameSize, {200, 200, 174});
    name->setAnchorPoint({0, 0.5f});
    addAt(row, name, {10, size.height / 2}, engine::Node::kNoTag);

    float x = 210;
    for (int i = 0; i < task.level; ++i) {
        engine::Sprite* star = engine::Sprite::create(std::string(sPathUIImages) + "star1.png");
        // All stars use the same image, so once one fails the rest are not tried.
        if (star == nullptr) break;
        star->setScale(0.8f);
        addAt(row, star, {x, 21}, engine::Node::kNoTag);
        // Each step is the scaled star width plus 2 pixels, truncated to a whole pixel: a star 21
        // wide moves x from 210 to 228.
        x = static_cast<float>(static_cast<int>(x + 0.8f * pixelSizeOf(star).width + 2));
    }
    if (task.keepProgress) {
        engine::Sprite* mark = Utility::spriteWithSpriteFile("renwuyuansu.sprite", "clip0");
        // The position lies partly outside the row: a mark 30 wide is placed at x = -10, and 5
        // pixels above the top edge.
        if (mark != nullptr) addAt(row, mark, {20 - pixelSizeOf(mark).width, size.height + 5}, engine::Node::kNoTag);
    }
    if (task.done) {
        engine::Sprite* tick = engine::Sprite::create(std::string(sPathUIImages) + "gou.png",
                                                      RQ_RECT_PIXELS_TO_POINTS({0, 0, 45, 45}));
        addAt(row, tick, {size.width - 10, size.height / 2}, engine::Node::kNoTag);
    }
    return row;
}

}  // namespace GameTools
