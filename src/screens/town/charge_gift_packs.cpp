// The gift packs behind the diamond shop's gift-pack button: the super pack (once per account) and
// the daily pack (once a day while the server offers it), each in a popup over the shop, paid
// through the Java part and credited when the bridge reports the completed purchase.
#include "engine/director/director.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_words.h"
#include "src/core/name_families.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/purchase_ledger.h"
#include "src/screens/town/town_debug.h"
#include "src/widgets/confirm_layer.h"

namespace {

// Positions in the shop's product table, not store tags. The two happen to agree here, 0 with tag
// 0 and 9 with tag 9, but elsewhere they differ, as index 3 has tag 4; hence the calls to
// product().
constexpr int kSuperPackIndex = 0;
constexpr int kDailyPackIndex = 9;

// With a wrapWidth above 0 the text is wrapped at that width and anchored at its centre; otherwise
// it stays on one line with the anchor createWord gave it. The label is returned so that the
// caller can anchor it differently, and it is null when none was created.
engine::LabelTTF* packWord(engine::Node* frame, const std::string& text, engine::Point pixels, int fontSize,
                           engine::Color3B colour, float wrapWidth = 0, const char* font = "Helvetica") {
    engine::LabelTTF* label =
        wrapWidth > 0 ? GameTools::createWord(text, engine::Size{wrapWidth, 0}, engine::TextAlignment::Left, font, fontSize, colour)
                      : GameTools::createWord(text, font, fontSize, colour);
    if (!label) return nullptr;
    if (wrapWidth > 0) label->setAnchorPoint({0.5f, 0.5f});
    label->setPositionInPixels(pixels);
    frame->addChild(label);
    return label;
}

// Anchored at the middle of its left edge, so an icon at x 60 fills the space in front of a row
// whose text starts at 90.
void packIcon(engine::Node* frame, const char* piece, engine::Point pixels) {
    engine::Sprite* icon = Utility::spriteWithSpriteFile("gongyong1.sprite", piece);
    if (!icon) return;
    icon->setAnchorPoint({0, 0.5f});
    icon->setScale(0.8f);
    icon->setPositionInPixels(pixels);
    frame->addChild(icon);
}

}  // namespace

void ChargeLayer::ShowSuperGiftPacket() { showPackPopup(false); }

void ChargeLayer::ShowDailyGiftPacket() { showPackPopup(true); }

// Builds either popup from its own family of words. The popup's tag later tells touchBegan which
// pack is open and so which buy and close handlers apply.
void ChargeLayer::showPackPopup(bool daily) {
    const name_families::Family& rowWords = daily ? name_families::kDailyGiftRow : name_families::kSuperGiftRow;
    const std::string words = rowWords.where;
    engine::Sprite* frame = GameTools::createConfirmAgainFrame(354, 478, "", 2, true, engine::TextAlignment::Center);
    if (!frame) return;
    const std::string title = Utility::getWordWithFile(words, "title") + (daily ? "  " : "");
    packWord(frame, title, {177, 438}, iFontSize[28], {255, 184, 59}, 0, "Georgia-BoldItalic");
    packWord(frame, Utility::getWordWithFile(words, "remark"), {187, daily ? 70.0f : 80.0f}, iFontSize[24], {185, 93, 25}, 294);
    packWord(frame, Utility::getWordWithFile(words, "desc"), {187, 361}, iFontSize[20], {248, 242, 193}, 294);
    const int rows = daily ? 8 : 7;
    // The first two rows of the super pack start at 90 to make room for an icon each; the others
    // start at 60. The daily pack has one icon, so only its first row is moved.
    static const float superRowX[7] = {90, 90, 60, 60, 60, 60, 60};
    for (int row = 1; row <= rows; ++row) {
        const float x = daily ? (row == 1 ? 90.0f : 60.0f) : superRowX[row - 1];
        // Rows go down by 28: row 1 at 308, row 2 at 280, row 8 at 112. The icons below use 308
        // and 280 to stand level with their rows.
        const float y = 308.0f - 28.0f * float(row - 1);
        if (engine::LabelTTF* label = packWord(frame, Utility::getWordWithFile(words, rowWords.name(row)), {x, y},
                                               iFontSize[20], {122, 219, 251})) {
            // packWord centred nothing here, and a left anchor makes rows of different length
            // begin at the same x.
            label->setAnchorPoint({0, 0.5f});
        }
    }
    if (daily) {
        packIcon(frame, "clip6", {60, 308});
    } else {
        packIcon(frame, "clip5", {60, 308});
        packIcon(frame, "clip6", {60, 280});
    }
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    frame->setAnchorPoint({0, 0});
    // With the anchor in the lower left corner this centres the frame: in a window of 960 by 640
    // it stands at 303, 81.
    frame->setPositionInPixels({(window.width - 354) / 2, (window.height - 478) / 2});
    const int popupTag = daily ? kDailyPackTag : kSuperPackTag;
    // Has to come before the touch rectangles, whose paths start at the shop and lead through this
    // child. Children 1 and 3 of the frame serve as the buy and close buttons.
    addChild(frame, 104, popupTag);
    const std::string path = std::to_string(popupTag);
    if (frame->getChildByTag(1)) Utility::addTouchRect(kBuyTouch, this, path + ",1", touchRects_);
    if (frame->getChildByTag(3)) Utility::addTouchRect(kCloseTouch, this, path + ",3", touchRects_);
}

// The popup closes whatever happens next. With debug credits the pack is given at once and the
// store is not asked.
void ChargeLayer::HandelBuySuperGiftPacket() {
    CloseSuperGiftPacket();
    if (town::debugCreditsAllowed()) {
        buySuperGiftPacket();
        return;
    }
    // One purchase of a pack at a time: a second one started before the first is answered
    // would be charged twice for what can be had once.
    if (purchase_ledger::isOpen(product(kSuperPackIndex).tag)) return;
    startPurchase(kSuperPackIndex);
}

void ChargeLayer::HandelBuyDailyGiftPacket() {
    const int tag = product(kDailyPackIndex).tag;
    // A pack already sold and one whose purchase is still unanswered get the same warning, and the
    // popup stays open beneath it. The ledger has to be asked because this path does not set
    // buyWaiting, so the shop still takes touches after a pack purchase has started.
    if (RQDataBase::sharedDataBase()->getGiftPacketSold(tag) == 1 || purchase_ledger::isOpen(tag)) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("DailyPacketWord.plist", "warning"),
                                                                500, 200, 1, nullptr, ConfirmLayer::Callback(), false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 20000, ConfirmLayer::kTag);
        }
        return;
    }
    CloseDailyGiftPacket();
    startPurchase(kDailyPackIndex);
}

void ChargeLayer::CloseSuperGiftPacket() { closePackPopup(kSuperPackTag); }

void ChargeLayer::CloseDailyGiftPacket() { closePackPopup(kDailyPackTag); }

// Both popups use the same two touch tags, which works because only one is open at a time. The
// rectangles must go with the popup, or touches would still find buttons that are no longer there.
void ChargeLayer::closePackPopup(int popupTag) {
    if (engine::Node* popup = getChildByTag(popupTag)) popup->removeFromParent(true);
    Utility::removeTouchRect(kCloseTouch, touchRects_);
    Utility::removeTouchRect(kBuyTouch, touchRects_);
}

// Gives the contents of the super pack. It does not touch the labels of the shop; those follow
// through superPackSold_.
void ChargeLayer::buySuperGiftPacket() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->addDiaNum(200);
    data->addGoldNum(50000);
    if (RQHero* hero = data->getHero()) {
        hero->addItem(0, 5);
        hero->addItem(3, 10);
        hero->addItem(4, 10);
        hero->addItem(5, 5);
        hero->addItem(6, 3);
    }
    // The flag is static, so it can be set without a shop at hand; an open shop sees it in its
    // next run. The mark in the save below is what init reads to restore it.
    superPackSold_ = true;
    data->setGiftPacketSold(0);
    if (RQHero* hero = data->getHero()) hero->handleTask(16, 1);
}

// The position in the list is the item's number: 20 of item 0, 30 of item 5, 3 of item 6. The sale
// is marked under 9, the tag HandelBuyDailyGiftPacket checks.
void ChargeLayer::buyDailyGiftPacket() {
    RQDataBase* data = RQDataBase::sharedDataBase();
    data->addGoldNum(50000);
    if (RQHero* hero = data->getHero()) {
        static const int counts[7] = {20, 5, 10, 10, 10, 30, 3};
        for (int item = 0; item < 7; ++item) hero->addItem(item, counts[item]);
    }
    data->setGiftPacketSold(9);
}

// Turns the super pack's button into the daily pack's by changing its title and price, and leaves
// it alone when no daily pack is available. run calls this each frame once the super pack is sold,
// so it must be harmless to repeat: the scale is set to 0.8, not multiplied by it.
void ChargeLayer::setSGPSold() {
    if (!isDailyPacketAvailable) return;
    if (auto* title = dynamic_cast<engine::LabelTTF*>(getChildByTag(1801))) {
        title->setString(Utility::getWordWithFile("DailyPacketWord.plist", "title"));
        if (iLanguage == 5) title->setScale(0.8f);
    }
    if (auto* price = dynamic_cast<engine::LabelTTF*>(getChildByTag(1901))) {
        price->setString(Utility::getWordWithFile("DailyPacketWord.plist", "price"));
    }
}
