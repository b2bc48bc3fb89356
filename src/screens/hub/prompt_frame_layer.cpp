/*
 * Builds the frame for a tapped map tag and turns touches on it into closing, choosing a board or
 * entering. createFrame lets createWordByTag pick the words and the level, createPromptFrame draws
 * them, and touch rectangles are then attached by node path, so the child tags given while drawing
 * must match those paths. The chosen board is kept in intSmallLevel and the map level in intLevel,
 * neither of them a field declared by this class. Whether a board may be entered is decided by
 * comparing the saved playable level with MainMapLayer::getEnterLevel. createFrame has to run
 * after init and before any touch is handled.
 */
#include "src/screens/hub/prompt_frame_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/image_tools.h"
#include "src/core/name_families.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/screens/hub/main_map_layer.h"

namespace {

// One row per map touch tag. Tags follow no order, so rows are searched by tag; level -1 marks the
// arena, which has no boards.
struct FrameKind {
    int tag;
    int level;
    int height;      // iLanguage other than 4 and 5
    int heightIn4;   // iLanguage 4
};
constexpr FrameKind kKinds[] = {
    {13, -1, 250, 250}, {21, 1, 440, 455},  {16, 2, 440, 455},  {17, 3, 465, 465},  {18, 4, 440, 455},
    {14, 5, 465, 480},  {26, 6, 440, 490},  {25, 7, 490, 510},  {15, 8, 440, 440},  {19, 9, 465, 485},
    {20, 10, 440, 440}, {22, 11, 465, 465}, {23, 12, 465, 465}, {24, 13, 490, 490}, {40, 14, 465, 485},
    {41, 15, 465, 515}, {42, 16, 465, 485}, {28, 17, 480, 480}, {29, 18, 440, 440},
};
// Indexed by level - 1: level 1 costs 3, level 17 costs 45 and level 18 costs 11.
constexpr int kStamina[18] = {3, 3, 6, 6, 7, 7, 7, 9, 9, 9, 9, 11, 11, 11, 11, 11, 45, 11};
constexpr engine::Color3B kTextColour{239, 195, 0};

const FrameKind* kindOf(int tag) {
    for (const FrameKind& kind : kKinds) {
        if (kind.tag == tag) return &kind;
    }
    return nullptr;
}

std::string mapWord(const std::string& key) { return Utility::getWordWithFile("MapSceneWord.plist", key); }

// A null node is skipped, so a missing picture leaves a gap instead of stopping the layout. The
// tag matters wherever a path such as "0,2" later looks the node up.
void place(engine::Node* parent, engine::Node* node, engine::Point anchor, engine::Point pixels, int z = 0, int tag = -1) {
    if (!node) return;
    node->setAnchorPoint(anchor);
    node->setPositionInPixels(pixels);
    parent->addChild(node, z, tag);
}

// Leaves 10 pixels free at each side: a 334 wide frame gets a line of 314.
engine::Node* separator(int width, float y) {
    engine::LayerColor* line = engine::LayerColor::create({90, 89, 90, 255});
    line->setContentSizeInPixels({float(width - 20), 1});
    line->setPositionInPixels({10, y});
    return line;
}

// Null measures 0, so positions derived from a missing piece still work out.
float heightOf(const engine::Node* node) { return node ? node->getContentSizeInPixels().height : 0; }
float widthOf(const engine::Node* node) { return node ? node->getContentSizeInPixels().width : 0; }

// An edge piece repeated between the corners; the last piece is set against the right corner.
void tileEdge(engine::Node* frame, const char* clip, float from, float to, float y, float anchorY) {
    engine::Sprite* probe = Utility::spriteWithSpriteFile("map_ui.sprite", clip);
    // The first piece is also the measure. A width of 0 must stop here, since it divides the span
    // below.
    const float piece = widthOf(probe);
    if (piece <= 0) return;
    // Rounded up so no gap remains. From 20 to 314 with 50 wide pieces, 294 / 50 gives 6: five
    // start at 20, 70, 120, 170 and 220, and the last ends at 314, overlapping its neighbour by 6
    // rather than running into the corner.
    const int count = int(std::ceil((to - from) / piece));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* edge = i == 0 ? probe : Utility::spriteWithSpriteFile("map_ui.sprite", clip);
        if (i == count - 1) {
            place(frame, edge, {1, anchorY}, {to, y});
        } else {
            place(frame, edge, {0, anchorY}, {from + float(i) * piece, y});
        }
    }
}

}  // namespace

int PromptFrameLayer::levelOfTag(int tag) {
    const FrameKind* kind = kindOf(tag);
    return kind ? kind->level : -1;
}

engine::Size PromptFrameLayer::frameSize(int tag) {
    const FrameKind* kind = kindOf(tag);
    float width = tag == 24 ? 354 : 334;
    // Language 5 uses the common height plus 30, so tag 21 is 440 high, 455 in language 4 and 470
    // in language 5. Unknown tags start from 400. The language 2 exception for tag 18 replaces the
    // table value.
    float height = kind ? float(iLanguage == 4 ? kind->heightIn4 : kind->height) : 400;
    if (iLanguage == 2 && tag == 18) height = 490;
    if (iLanguage == 5) height += 30;
    return {width, height};
}

// Levels outside 1 to 18 cost 0, which also keeps the index inside the table.
int PromptFrameLayer::staminaCost(int level) { return level >= 1 && level <= 18 ? kStamina[level - 1] : 0; }

bool PromptFrameLayer::init() {
    if (!Layer::init()) return false;
    // Half-transparent black, added first so that it lies under the frame.
    addChild(engine::LayerColor::create({0, 0, 0, 127}));
    return true;
}

void PromptFrameLayer::createFrame(MainMapLayer* hub, int tag) {
    mainMapLayer = hub;
    frameTag = tag;
    // Must come before the rectangles, which refer to nodes by path: "0" is the frame, "0,1" its
    // close sprite, "0,2" the confirm button.
    createWordByTag(tag);
    Utility::addTouchRect(10, this, "0,1", touchRects);
    Utility::addTouchRect(11, this, "0,2", touchRects);
    if (intLevel > 0) {
        // Board s is child s + 2 of the frame and answers to touch tag 11 + s, so board 1 is node
        // "0,3" with touch tag 12.
        for (int s = 1; s <= RQDataBase::getMaxLevelCount(intLevel); ++s) {
            Utility::addTouchRect(11 + s, this, "0," + std::to_string(s + 2), touchRects);
        }
    }
    if (isShowTouchRect && hub) Utility::showTouchRect(hub, touchRects, 10, 100);
}

void PromptFrameLayer::createWordByTag(int tag) {
    std::string title, text, button = mapWord("Challenge");
    // Reset on each call, so the arena and unknown tags do not inherit the level of an earlier
    // frame. At -1, createPromptFrame leaves out the level part.
    intLevel = -1;
    if (tag == kArenaTag) {
        title = mapWord("arena_title");
        text = mapWord("arena");
        button = mapWord("enter");
    } else if (levelOfTag(tag) > 0) {
        intLevel = levelOfTag(tag);
        title = mapWord(name_families::kMapLevelName.name(intLevel));
        text = mapWord(name_families::kMapLevelDescription.name(intLevel));
    }
    const engine::Size size = frameSize(tag);
    engine::Node* frame = createPromptFrame(title, text, button, int(size.width), int(size.height), intLevel);
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    // Centres the frame by its lower left corner.
    frame->setPositionInPixels({(window.width - size.width) / 2, (window.height - size.height) / 2});
    // Tag 0 is the leading "0" of the paths used for touches, board marks and the confirm label.
    addChild(frame, 0, 0);
}

// Measures in pixels from the lower left corner. Border, title, text and confirm button are common
// to all kinds; grade, stamina and boards follow only for a map level.
engine::Node* PromptFrameLayer::createPromptFrame(const std::string& title, const std::string& text,
                                                  const std::string& buttonWord, int width, int height, int level) {
    const float W = float(width), H = float(height);
    engine::Layer* frame = engine::Layer::create();
    // Opaque: the map's roads and flag plates ran through the level's words even nearly opaque.
    engine::LayerColor* back = engine::LayerColor::create({0, 0, 0, 255});
    // Spans 16 to H - 37, short of the frame's outer edges: 16 to 403 when H is 440.
    back->setContentSizeInPixels({W, H - 53});
    back->setPositionInPixels({0, 16});
    frame->addChild(back);

    engine::Sprite* clip0 = Utility::spriteWithSpriteFile("map_ui.sprite", "clip0");
    engine::Sprite* clip1 = Utility::spriteWithSpriteFile("map_ui.sprite", "clip1");
    const float clip0Height = heightOf(clip0), clip1Height = heightOf(clip1), rightCorner = widthOf(clip1);
    place(frame, clip0, {0, 1}, {0, H});
    place(frame, clip1, {1, 1}, {W, H});
    // Only measured, to centre the title within the top edge; tileEdge makes its own pieces.
    engine::Sprite* topProbe = Utility::spriteWithSpriteFile("map_ui.sprite", "clip4");
    const float topHeight = heightOf(topProbe);
    tileEdge(frame, "clip4", widthOf(clip0), W - rightCorner, H, 1);
    engine::Sprite* clip2 = Utility::spriteWithSpriteFile("map_ui.sprite", "clip2");
    engine::Sprite* clip3 = Utility::spriteWithSpriteFile("map_ui.sprite", "clip3");
    const float bottomRight = widthOf(clip3);
    place(frame, clip2, {0, 0}, {0, 0});
    place(frame, clip3, {1, 0}, {W, 0});
    tileEdge(frame, "clip5", widthOf(clip2), W - bottomRight, 0, 0);

    // Tags 1 and 2, for the close sprite and the confirm button, are what createFrame's touch
    // paths expect.
    place(frame, Utility::spriteWithSpriteFile("zhujiemian.sprite", "clip2"), {1, 1}, {W - 7, H - 6}, 0, 1);
    engine::Sprite* confirm = GameTools::createRoundedButton(buttonWord);
    place(frame, confirm, {0.5f, 0.5f}, {W / 2, 50}, 0, 2);
    place(frame, GameTools::createWord(title, "Georgia-BoldItalic", iFontSize[20], {254, 247, 157}), {0.5f, 0.5f},
          {W / 2, H - topHeight / 2});
    engine::LabelTTF* body = GameTools::createWord(text, GameTools::RQ_SIZE_PIXELS_TO_POINTS({W - 50, 0}),
                                                   engine::TextAlignment::Left, iFontSize[20], kTextColour);
    place(frame, body, {0.5f, 1}, {W / 2, float(int(H - clip1Height))});
    if (level == -1) return frame;

    // From here each row hangs from the measured height of the one above. With H 440, a 60 high
    // corner and a 100 high text, y1 is 275; a 24 high rank line and a 40 high badge then give y2
    // = 200, with a separator at 190 and the stamina line starting at 184.
    const float y1 = float(int(H - clip1Height)) - heightOf(body) - 5;
    frame->addChild(separator(width, y1));
    engine::LabelTTF* rank = GameTools::createWord(mapWord("rank_need"), iFontSize[20], kTextColour);
    place(frame, rank, {0, 1}, {25, y1 - 6});
    const int grade = MainMapLayer::requiredGrade(level);
    engine::Sprite* badge =
        Utility::spriteWithSpriteFile(name_families::kGradeBadge.where, name_families::kGradeBadge.name(grade));
    const float y2 = float(int(y1 - 6 - heightOf(rank) - 5)) - heightOf(badge);
    place(frame, badge, {0, 0}, {25, y2});
    place(frame,
          GameTools::createWord(
              Utility::getWordWithFile(name_families::kGradeName.where, name_families::kGradeName.name(grade)),
              iFontSize[20], {222, 83, 0}),
          {0, 0}, {widthOf(badge) + 45, y2});
    frame->addChild(separator(width, y2 - 10));
    engine::LabelTTF* stamina =
        GameTools::createWord(mapWord("physical_need") + std::to_string(staminaCost(level)), iFontSize[20], kTextColour);
    place(frame, stamina, {0, 1}, {25, y2 - 16});
    frame->addChild(separator(width, float(int(y2 - 16 - heightOf(stamina) - 5)) - 6));

    if (engine::Sprite* levelBadge = engine::Sprite::create("UIImages/level_bg.png")) {
        if (engine::Sprite* number = GameTools::getNumSprite("UIImages/map-num1.png", 30, 40, level, -10, 0)) {
            number->setScale(0.8f);
            number->setPositionInPixels({widthOf(levelBadge) / 2, 0});
            levelBadge->addChild(number);
        }
        place(frame, levelBadge, {0, 0}, {13, H - clip0Height});
    }

    const int boards = RQDataBase::getMaxLevelCount(level);
    // 90 above the centre of the confirm button.
    const float buttonY = 50 + 90;
    int chosen = 0;
    for (int s = 1; s <= boards; ++s) {
        engine::Sprite* board = createSmallLevel(level, s);
        const float w = float(int(widthOf(board) + 5));
        float x = W / 2;
        // One board stays in the middle, two stand half a step to either side, three a full step
        // apart. With W 334 and w 95, three boards land at 72, 167 and 262.
        if (boards == 2) x = W / 2 + (s == 1 ? -w / 2 : w / 2);
        if (boards == 3) x = W / 2 + float(s - 2) * w;
        place(frame, board, {0.5f, 0.5f}, {x, buttonY}, 0, s + 2);
        // getMinLevel is the number just before the first board: if it is 6, board 2 is map level
        // 8. The board matching the saved map level is preselected; without a match it is board 1.
        if (RQDataBase::getMinLevel(level) + s == ChessBoard::readCurMapLevel()) chosen = s;
    }
    if (chosen == 0) chosen = 1;
    intSmallLevel = chosen;
    // Child 0 of a board is the selection mark that createSmallLevel adds hidden. The path starts
    // at the frame, which is not yet attached to the layer, so it lacks the leading "0" used in
    // handleChooseLevel.
    if (engine::Node* mark = Utility::getNodeByTag(frame, std::to_string(chosen + 2) + ",0", 0)) mark->setVisible(true);
    if (confirm) {
        auto* label = dynamic_cast<engine::LabelTTF*>(confirm->getChildByTag(0));
        // "continue" needs both: the saved map level is this board and a game is in progress.
        if (label && RQDataBase::getMinLevel(level) + chosen == ChessBoard::readCurMapLevel() && ChessBoard::readGaming()) {
            label->setString(mapWord("continue"));
        }
        GameTools::setButtonIsEnable(confirm, label, true);
    }
    return frame;
}

engine::Sprite* PromptFrameLayer::createSmallLevel(int level, int smallLevel) {
    const std::string picture = name_families::kMapLevelBadge.name(level);
    // A stored 0 is raised to 1 and saved before the comparison below reads it.
    if (ChessBoard::readPlayableMapLevel() == 0) ChessBoard::savePlayableMapLevel(1);
    const bool open = ChessBoard::readPlayableMapLevel() >= RQDataBase::getMinLevel(level) + smallLevel;
    engine::Sprite* board = nullptr;
    if (open) {
        board = engine::Sprite::create(picture);
    } else if (engine::Texture2D* grey = ImageTools::getGrayTexture(picture)) {
        board = engine::Sprite::createWithTexture(grey);
    }
    // The caller measures and tags the result, so a missing picture yields an empty sprite, never
    // null.
    if (!board) board = engine::Sprite::create();
    const engine::Size size = board->getContentSizeInPixels();
    if (!open) {
        if (engine::Sprite* lock = Utility::spriteWithSpriteFile("skill-ui.sprite", "clip3")) {
            // z 2 keeps the lock above the number and the mark, which are at 0.
            place(board, lock, {0.35632184f, 0.48101267f}, {size.width - 21, size.height - 18}, 2);
        }
    }
    engine::Sprite* number = createLevelNum(level, smallLevel, open);
    // createLevelNum leaves half its width as a negative x in the holder's position; adding half
    // the board's width centres the number.
    number->setPositionInPixels({size.width / 2 + number->getPositionInPixels().x, 24});
    board->addChild(number);
    if (engine::Sprite* mark = engine::Sprite::create("UIImages/lv_choosed.png")) {
        mark->setVisible(false);
        place(board, mark, {0, 0}, {0, 0}, 0, 0);
    }
    return board;
}

// Puts together level, dash and board number, such as "3-2", from digit sheets; a locked board
// takes all of them from map-num3.
engine::Sprite* PromptFrameLayer::createLevelNum(int level, int smallLevel, bool open) {
    engine::Sprite* holder = engine::Sprite::create();
    const char* digits = open ? "UIImages/map-num1.png" : "UIImages/map-num3.png";
    // Levels from 10 up have two digits, so the level and the dash start further right.
    const bool wide = level >= 10;
    if (engine::Sprite* number = GameTools::getNumSprite(digits, 30, 40, level, -10, 0)) {
        place(holder, number, {0, 0}, {wide ? 22.0f : 12.0f, -20});
    }
    const float dashX = wide ? 44 : 24;
    if (engine::Sprite* dash = engine::Sprite::create(digits, GameTools::RQ_RECT_PIXELS_TO_POINTS({310, 0, 17, 40}))) {
        place(holder, dash, {0, 0}, {dashX, -20});
    }
    const float digitX = dashX + 17 - 10;
    // Digits are 30 wide cells, so board 2 is cut from x = 60.
    if (engine::Sprite* digit = engine::Sprite::create(open ? "UIImages/map-num2.png" : "UIImages/map-num3.png",
                                                       GameTools::RQ_RECT_PIXELS_TO_POINTS(
                                                           {float(smallLevel * 30), 0, 30, 40}))) {
        place(holder, digit, {0, 0}, {digitX, -20});
    }
    // An offset for the caller rather than a final place: a one-digit level spans 31 + 30 = 61 and
    // gives -30.5, a two-digit one 81 and gives -40.5.
    holder->setPositionInPixels({-(digitX + 30) / 2, 0});
    return holder;
}

bool PromptFrameLayer::mayEnter() const {
    // isOpenAllLevel lifts the limit whatever the saved progress is.
    return ChessBoard::readPlayableMapLevel() >= MainMapLayer::getEnterLevel() || isOpenAllLevel;
}

void PromptFrameLayer::setConfirmLabel() {
    auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,2,0", 0));
    if (!label) return;
    // The same test as in createPromptFrame, repeated because another board may now be chosen.
    const bool resume = ChessBoard::readCurMapLevel() == MainMapLayer::getEnterLevel() && ChessBoard::readGaming();
    label->setString(mapWord(resume ? "continue" : "Challenge"));
}

void PromptFrameLayer::handleChooseLevel(int smallLevel) {
    // Tapping the board already chosen acts as the confirm button; the first tap on another board
    // only selects it.
    if (smallLevel == intSmallLevel) {
        if (mayEnter()) handleConfirm();
        return;
    }
    // Stored ahead of the getEnterLevel calls below, which decide the button's state and its word.
    intSmallLevel = smallLevel;
    // Levels with fewer than three boards simply find no node for the rest.
    for (int s = 1; s <= 3; ++s) {
        if (engine::Node* mark = Utility::getNodeByTag(this, "0," + std::to_string(s + 2) + ",0", 0)) {
            mark->setVisible(s == smallLevel);
        }
    }
    auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "0,2", 0));
    auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,2,0", 0));
    if (button) GameTools::setButtonIsEnable(button, label, ChessBoard::readPlayableMapLevel() >= MainMapLayer::getEnterLevel());
    setConfirmLabel();
}

void PromptFrameLayer::handleBack() {
    // The extra reference outlives the parent's one, and autorelease gives it back later instead
    // of at once. Without it handleConfirm could read mainMapLayer and frameTag from a destroyed
    // object.
    retain();  // the confirm goes on after the frame has left the hub
    removeFromParent();
    autorelease();
}

void PromptFrameLayer::handleConfirm() {
    // The frame leaves the hub before the hub acts. Only the map level is handed over below; the
    // chosen board stays in intSmallLevel.
    handleBack();
    if (!mainMapLayer) return;
    if (frameTag == kArenaTag) {
        mainMapLayer->handleEnterArena();
    } else if (levelOfTag(frameTag) > 0) {
        mainMapLayer->setEnterLevel(levelOfTag(frameTag));
    }
}

int PromptFrameLayer::handleTouchSpritePool(engine::Point point, bool ended) {
    engine::Node* node = nullptr;
    const int tag = firstTouchTag(touchRects, point, &node);
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // Boards react to the press, close and confirm to the release. Touch tags are a separate set
    // from frame tags: 13 here means board 2, while as frameTag it means the arena.
    if (!ended) {
        if (tag >= 12 && tag <= 14) handleChooseLevel(tag - 11);
        return tag;
    }
    if (tag == 10) {
        Utility::handleBtnCallBack(sprite, this, &PromptFrameLayer::handleBack, Utility::kKeepAnchor, "UI_cancel.wav");
    } else if (tag == 11 && (mayEnter() || frameTag == kArenaTag)) {
        Utility::handleBtnCallBack(sprite, this, &PromptFrameLayer::handleConfirm, Utility::kKeepAnchor, "UI_click.wav");
    }
    return tag;
}

bool PromptFrameLayer::ccTouchBegan(engine::Touch* touch) {
    // Returning true claims the touch even where no rectangle was hit, which also brings the
    // matching ccTouchEnded here.
    handleTouchSpritePool(touch->getLocation(), false);
    return true;
}

void PromptFrameLayer::ccTouchEnded(engine::Touch* touch) { handleTouchSpritePool(touch->getLocation(), true); }

void PromptFrameLayer::keyBackClicked() {
    // While isTeachStatus is set the back key is ignored and the frame stays open.
    if (!isTeachStatus) handleBack();
}
