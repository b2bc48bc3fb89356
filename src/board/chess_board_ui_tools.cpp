// The interface's tool dialogs (control dice, blessing, recovery, last-boss dice), the control
// dice's count badge and the look of the last-boss dice button.
#include <string>

#include "engine/director/director.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/board/chess_board_ui.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_words.h"
#include "src/core/image_tools.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/confirm_layer.h"

namespace {

// The six die faces take this tag and the five after it, 26 to 31, so further touch tags must stay
// clear of that range.
constexpr int kDialogWidth = 500;
constexpr int kConfirmTouch = 23;
constexpr int kCancelTouch = 24;
constexpr int kWarningTouch = 25;
constexpr int kFirstFaceTouch = 26;

std::string word(const std::string& key) { return Utility::getWordWithFile(sDefaultWordFile, key); }

// A confirm-only box with the word on the layer at z 1000.
void showNotice(engine::Node* layer, const std::string& key) {
    // When the box cannot be made the notice is skipped and the caller carries on.
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(word(key), 500, 250, 1, nullptr, nullptr, false, engine::TextAlignment::Center)) {
        layer->addChild(box, 1000);
    }
}

// A count wider than its small round badge (three figures) is drawn smaller, to stay on it.
void fitOnBadge(engine::LabelTTF* label, const engine::Node* badge) {
    // Four units are held back, so the figures do not touch the rim. On a badge 24 wide the room
    // is 20, and a label 30 wide is scaled to 20 / 30, about 0.67.
    const float room = badge->getContentSize().width - 4;
    const float width = label->getContentSize().width;
    // Writing 1.0 matters as well: it undoes an earlier shrink when the count falls from three
    // figures to two. The width > 0 test keeps an empty label from causing a division by zero on a
    // badge narrower than 4.
    label->setScale(width > room && width > 0 ? room / width : 1.0f);
}

// The count label of a badge: its child 1, made on first use.
void setBadgeCount(engine::Node* badge, int count, int fontSize, engine::Point anchor, engine::Point position) {
    const std::string text = std::to_string(count);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(1))) {
        label->setString(text);
        fitOnBadge(label, badge);
        return;
    }
    // Some other kind of node already holds tag 1. A second child with the same tag would make
    // later lookups ambiguous, so the badge is left as it is.
    if (badge->getChildByTag(1) != nullptr) return;
    engine::LabelTTF* label = GameTools::createWord(text, sFontButton, fontSize, engine::Color3B{255, 255, 255});
    if (label == nullptr) return;
    label->setAnchorPoint(anchor);
    label->setPositionInPixels(position);
    fitOnBadge(label, badge);
    badge->addChild(label, 0, 1);
}

}  // namespace

// Builds the frame shared by the four tool dialogs, centres it and registers its two buttons with
// the board. Returns null, with nothing added or registered, when the frame cannot be made. In a
// window 960 wide the frame starts at x = (960 - 500) / 2 = 230.
engine::Sprite* ChessBoardUI::addToolDialog(int height, const char* title, const char* message, int price, int currency, int tag) {
    engine::Sprite* frame = GameTools::createUseToolFrame(kDialogWidth, height, word(title), word(message), price, currency);
    if (frame == nullptr) return nullptr;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    frame->setPositionInPixels({(window.width - kDialogWidth) / 2, (window.height - static_cast<float>(height)) / 2});
    addChild(frame, 10, tag);
    // The frame keeps its confirm button as child 4 and its cancel button as child 5. Their touch
    // areas are taken only now that the frame has its place and parent. The touch tags are the
    // same for each dialog, so removeToolDialog can drop them without knowing which one is
    // closing.
    if (engine::Node* confirm = frame->getChildByTag(4)) board_->addTouchSprite(board_->getTouchSpriteRect({}, confirm), kConfirmTouch, confirm);
    if (engine::Node* cancel = frame->getChildByTag(5)) board_->addTouchSprite(board_->getTouchSpriteRect({}, cancel), kCancelTouch, cancel);
    return frame;
}

// Undoes addToolDialog. The touch entries go first because they were registered with nodes that
// belong to the dialog being removed.
void ChessBoardUI::removeToolDialog(int tag) {
    for (int touch : {kConfirmTouch, kCancelTouch, kWarningTouch}) board_->removeTouchSprite(touch);
    // Only the control dice dialog registers faces, so the others skip this loop.
    if (tag == kControlDiceDialogTag) {
        for (int face = 0; face < 6; ++face) board_->removeTouchSprite(kFirstFaceTouch + face);
    }
    removeChildByTag(tag, true);
}

// Opens the choice of a die face, unless the board does not allow a throw now or the dialog is
// already open. It passes price 0 and shows the number of control dice left instead.
void ChessBoardUI::createUseTool_controlDice() {
    if (!board_->getIsCanShake() || getChildByTag(kControlDiceDialogTag)) return;
    engine::Sprite* frame = addToolDialog(240, "controlDice_title", "controlDice_content", 0, 0, kControlDiceDialogTag);
    if (frame == nullptr) return;
    // Child 3 is the message. It is raised by 30 from where the frame put it, which leaves more
    // room for the faces below.
    if (engine::Node* message = frame->getChildByTag(3)) {
        const engine::Point at = message->getPositionInPixels();
        message->setPositionInPixels({at.x, at.y + 30});
    }
    if (engine::Sprite* badge = Utility::spriteWithSpriteFile("qipan.sprite", "clip2")) {
        const engine::Size size = badge->getContentSizeInPixels();
        engine::LabelTTF* count = GameTools::createWord(std::to_string(board_->getCurControlDiceCount()), sFontButton,
                                                        iFontSize[24], engine::Color3B{255, 255, 255});
        // The count starts just right of the die, so three digits do not run over its face; die and
        // count make one badge.
        engine::Sprite* pair = GameTools::pairIconAndLabel(badge, size, count, 1, false, 4);
        pair->setPositionInPixels({kDialogWidth - size.width - 50, 220});
        frame->addChild(pair, 1);
    }
    if (engine::Sprite* faces = Utility::createSpriteWithFile("ChessBoardRes/actions/controlDiceSprite.plist")) {
        faces->setPositionInPixels({75, 80});
        frame->addChild(faces, 1, 2);
        for (int face = 1; face <= 6; ++face) {
            if (engine::Node* node = faces->getChildByTag(face)) {
                // Face n gets touch tag 26 + n - 1, so face 4 answers to 29. removeToolDialog
                // counts through the same six tags.
                board_->addTouchSprite(board_->getTouchSpriteRect({}, node), kFirstFaceTouch + face - 1, node);
            }
        }
    }
    // Each opening starts from face 1, so a number in the range 1 to 6 is set before the player
    // touches a face.
    board_->setControlDiceNum(1);
    board_->chooseControlDice();
}

// The check for a running blessing comes first, so its warning appears even while the dice cannot
// be thrown. The price follows from the highest level the database returns for the current level.
void ChessBoardUI::createUseTool_blessing() {
    if (ChessBoard::isBlessing) {
        showNotice(this, "blessing_warning");
        return;
    }
    if (!board_->getIsCanShake() || getChildByTag(kBlessingDialogTag)) return;
    const int price = ChessBoard::blessingPrice(RQDataBase::sharedDataBase()->getMaxLevel(ChessBoard::curLevel));
    addToolDialog(iLanguage == 5 ? 270 : 240, "bless_title", "bless_content", price, 0, kBlessingDialogTag);
}

void ChessBoardUI::createUseTool_recover() {
    if (!board_->getIsCanShake() || getChildByTag(kRecoverDialogTag)) return;
    // This dialog passes 2000 with currency 1, while the blessing and the last-boss dice are
    // priced in currency 0.
    addToolDialog(240, "recover_title", "recover_content", 2000, 1, kRecoverDialogTag);
}

void ChessBoardUI::createUseTool_LastBossDice() {
    // Below the playable map level the dice are open at once; from that level on, the last boss
    // must have been fought. With a playable level of 3, level 2 passes and level 3 depends on
    // readLastBossIsFight.
    if (ChessBoard::curLevel >= ChessBoard::readPlayableMapLevel() && !ChessBoard::readLastBossIsFight()) {
        showNotice(this, "lastBossDice_warning");
        return;
    }
    if (!board_->getIsCanShake() || getChildByTag(kLastBossDiceDialogTag)) return;
    addToolDialog(240, "lastBossDice_title", "lastBossDice_content", 30, 0, kLastBossDiceDialogTag);
}

void ChessBoardUI::removeControlDiceLayer() { removeToolDialog(kControlDiceDialogTag); }
void ChessBoardUI::removeBlessingLayer() { removeToolDialog(kBlessingDialogTag); }
void ChessBoardUI::removeRecoverLayer() { removeToolDialog(kRecoverDialogTag); }
void ChessBoardUI::removeLastBossDiceLayer() { removeToolDialog(kLastBossDiceDialogTag); }

// Call this after the number of control dice changes. At zero the badge is only hidden and keeps
// its old text, which is rewritten by the next refresh with another count.
void ChessBoardUI::refreshControlDiceNum() {
    engine::Node* badge = Utility::getNodeByTag(this, std::string("0,5,11"), 0);
    if (badge == nullptr) return;
    const int count = board_->getCurControlDiceCount();
    badge->setVisible(count != 0);
    if (count == 0) return;
    // The script's badge is itself a label; otherwise it carries one.
    if (auto* label = dynamic_cast<engine::LabelTTF*>(badge)) {
        label->setString(std::to_string(count));
        return;
    }
    const engine::Size size = badge->getContentSizeInPixels();
    setBadgeCount(badge, count, iFontSize[18], {0.5f, 0.5f}, {size.width / 2, size.height / 2});
}

void ChessBoardUI::setIsGrayLastBossDice(bool gray) {
    auto* button = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, std::string("0,5,13"), 0));
    if (button == nullptr) return;
    const std::string image = "ChessBoardRes/images/qipan.png";
    // The grey texture is made from the same image file, so the part of it that the button shows
    // stays in place. If no texture comes back, the button keeps its present look.
    engine::Texture2D* texture = gray ? ImageTools::getGrayTexture(image) : engine::TextureCache::getInstance().addImage(image);
    if (texture) button->setTexture(texture);
}
