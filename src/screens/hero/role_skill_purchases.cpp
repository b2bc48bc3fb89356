// The skill screen's paid actions: the reset of the skill set, the sixth slot and the talents,
// with their questions and the diamond shop when the diamonds are short.

#include <cstdio>
#include <fstream>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/name_families.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/hero/role_skill_layer.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"

namespace {

// Half of what the frame leaves free becomes its margin: 500 wide in a window 1024 wide gives x =
// 262. This centres a frame whose position marks its lower left corner, so width and height must
// be the ones the frame was created with.
void centreInWindow(engine::Node* frame, int width, int height) {
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    frame->setPositionInPixels({(window.width - static_cast<float>(width)) / 2, (window.height - static_cast<float>(height)) / 2});
}

// The reset and talent questions take their words from this one table; the diamond warnings of the
// slot and of the talents come from the shop's table instead.
std::string skillWord(const std::string& key) { return Utility::getWordWithFile("SkillWord.plist", key); }

}  // namespace

// With a null confirm the callback stays empty, which suits a box that merely informs, as after
// buying a talent. The box goes in under kConfirmTag, and HandleOpenConfirm finds it again by that
// tag to put an icon on it.
void RoleSkillLayer::showConfirm(const std::string& text, int width, int height, int buttonMode,
                                 void (RoleSkillLayer::*confirm)()) {
    ConfirmLayer::Callback callback;
    if (confirm) callback = engine::bindMember(this, confirm);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(text, width, height, buttonMode, this, callback, false,
                                                            engine::TextAlignment::Center)) {
        addChild(box, 20000, kConfirmTag);
    }
}

// Does not look at the balance. The callers' paths compare getDiaNum() with the price beforehand,
// and a new caller must do the same. The money display is refreshed through fatherNode, so without
// one the diamonds are still taken but no display is updated.
void RoleSkillLayer::pay(int diamonds) {
    RQDataBase::sharedDataBase()->addDiaNum(-diamonds);
    if (fatherNode) GameTools::refreshMoney(fatherNode);
}

// The shop becomes a sibling of this screen, not its child, so this screen must already hang in a
// parent. The touch priority is a static setting and is given before the shop is made.
void RoleSkillLayer::GoToShop() {
    ChargeLayer::setTouchPriority(-100);
    ChargeLayer* shop = ChargeLayer::node();
    if (shop == nullptr || getParent() == nullptr) return;
    getParent()->addChild(shop, 50, 50);
    shop->setFatherNode(fatherNode);
}

// --- the reset ---

void RoleSkillLayer::touchReset() {
    const std::string marker = engine::FileUtils::getInstance().getWritablePath() + kResetMarkerFile;
    if (!std::ifstream(marker).good()) {
        showConfirm(skillWord("firTouchReset"), 550, 250, 0, &RoleSkillLayer::ConfirmToReset);
        return;
    }
    if (hero == nullptr) return;
    // Scrolls go first; diamonds are offered when none is left. The diamond question is skipped
    // once a diamond reset has started on this screen, and the balance is then checked directly.
    if (hero->getItemNum(kResetItem) < 1) {
        if (askDiamondReset) {
            ConfirmLayer::setTouchPriority(-200);
            showConfirm(skillWord("skillReset"), 550, 250, 0, &RoleSkillLayer::ConfirmUseDiaToReset);
        } else {
            ConfirmUseDiaToReset();
        }
        return;
    }
    if (showItemResetTip) {
        showConfirm(skillWord("skillResetTip"), 550, 250, 0, &RoleSkillLayer::ShowResetTip);
        return;
    }
    // Notes what finishReset has to charge. The scroll itself is still in the hero's bag while the
    // animation runs.
    resetPayment = ResetPayment::Scroll;
    // The label runs ahead of the bag: it shows the count as it will be once finishReset has used
    // the scroll. With 7 scrolls it reads "06"; at least one is held here, so it cannot fall below
    // "00".
    if (auto* count = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,1,13", 0))) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", hero->getItemNum(kResetItem) - 1);
        count->setString(text);
    }
    startResetAnimation();
}

void RoleSkillLayer::finishReset() {
    // The payment and the final re-roll are written together, so that a stop during the
    // animation neither loses the payment nor keeps a re-roll that was not paid for.
    RQUserDefault::SaveCounter batch;
    RQDataBase* data = RQDataBase::sharedDataBase();
    hero->resetSkillList(true);
    if (resetPayment == ResetPayment::Scroll) {
        hero->useItem(kResetItem);
    } else if (resetPayment == ResetPayment::Diamonds) {
        pay(kResetDiamonds);
    }
    // Cleared after the charge, so that a payment noted for this reset cannot be taken a second
    // time by a later call.
    resetPayment = ResetPayment::None;
    data->saveHero();
}

void RoleSkillLayer::ConfirmToReset() {
    { std::ofstream(engine::FileUtils::getInstance().getWritablePath() + kResetMarkerFile); }
    // Opening the stream creates the marker, and the inner block closes it before this call, which
    // looks for the file and now passes on to the scroll and diamond checks.
    touchReset();
}

void RoleSkillLayer::ShowResetTip() {
    showItemResetTip = false;
    touchReset();
}

// Reached from the diamond question or straight from touchReset, so the balance is checked here
// for both. Exactly 10 diamonds are enough. Nothing is taken yet: the payment is noted and
// finishReset charges it.
void RoleSkillLayer::ConfirmUseDiaToReset() {
    if (RQDataBase::sharedDataBase()->getDiaNum() < kResetDiamonds) {
        ConfirmLayer::setTouchPriority(-200);
        showConfirm(skillWord("skillResetWorning"), 550, 250, 0, &RoleSkillLayer::GoToShop);
        return;
    }
    AdrMiddle::recordItem("skill2", 1);
    resetPayment = ResetPayment::Diamonds;
    startResetAnimation();
    // Set after the start and not on the short-of-diamonds path, so a player who was sent to the
    // shop is asked again next time.
    askDiamondReset = false;
}

// Sets the animation back to its first step. The caller must have set resetPayment first, since
// finishReset reads it to decide what to charge.
void RoleSkillLayer::startResetAnimation() {
    isResetting = true;
    resetTimer = 0;
    resetStep = 0;
    engine::AudioEngine::getInstance().playEffect("sound/sys_sound_effect/skill_record.mp3");
}

// --- the sixth slot ---

void RoleSkillLayer::SkillLock() {
    engine::Sprite* frame = GameTools::createUseToolFrame(500, 240, Utility::getWordWithFile("skill_gift_lock_title"),
                                                          Utility::getWordWithFile("skill_gift_lock"), kSixthSlotDiamonds, 0);
    if (frame == nullptr) return;
    if (iLanguage == 5) {
        if (engine::Node* title = frame->getChildByTag(1)) title->setScale(0.75f);
    }
    centreInWindow(frame, 500, 240);
    addChild(frame, 104, kLockDialogTag);
}

void RoleSkillLayer::HandleLockCancel() {
    acceptsTouches = true;
    removeChildByTag(kLockDialogTag, true);
    lockState = 0;
}

// The dialog goes away before the balance is checked, so that the shop question does not open on
// top of it. The price is the one SkillLock printed in the dialog, from the same constant.
void RoleSkillLayer::HandleLockConfirm() {
    acceptsTouches = true;
    removeChildByTag(kLockDialogTag, true);
    if (RQDataBase::sharedDataBase()->getDiaNum() < kSixthSlotDiamonds) {
        ConfirmLayer::setTouchPriority(-200);
        showConfirm(Utility::getWordWithFile("shop.plist", "diamondFunWorning"), 550, 250, 0, &RoleSkillLayer::GoToShop);
        return;
    }
    AdrMiddle::recordItem("buyslot6", 1);
    GameTools::playSysSoundEffect("unlock_skill.mp3");
    hero->setSkillGrid(hero->getSkillGrid() + 1);
    // Slots count from 0, so base + 5 is the sixth. The lock grows from 1.3 to 1.95 times its size
    // and then fades out; the action hides the sprite but does not remove it.
    if (engine::Node* lock = getChildByTag(kSlotTagBase + 5)) {
        lock->setPositionInPixels({static_cast<float>(697 + offsetX), static_cast<float>(210 + offsetY)});
        lock->setScale(1.3f);
        lock->runAction(engine::Sequence::create(engine::ScaleBy::create(0.2f, 1.5f), engine::FadeOut::create(0.5f)));
    }
    pay(kSixthSlotDiamonds);
}

// --- talents ---

void RoleSkillLayer::OpenGift() {
    giftCandidates.clear();
    if (hero) {
        const std::vector<int> held = hero->getGiftList();
        for (int id : giftCandidatesOf((hero->getIndex() - 1) / 2)) {
            bool taken = false;
            for (int gift : held) taken = taken || gift == id;
            if (!taken) giftCandidates.push_back(id);
        }
    }
    // Without a candidate there is nothing to choose (a save with talents from outside the row).
    if (giftCandidates.empty()) {
        acceptsTouches = true;
        return;
    }
    engine::Sprite* frame = GameTools::createUseToolFrame(500, 340, Utility::getWordWithFile("gift_open_title"),
                                                          Utility::getWordWithFile("gift_open"), kGiftDiamonds, 0);
    if (frame == nullptr) {
        acceptsTouches = true;
        return;
    }
    centreInWindow(frame, 500, 340);
    float rowY = 170;
    // Makes room for the icons: the message moves up by 50 and the icons go 50 below its old
    // place, 100 pixels apart.
    if (engine::Node* message = frame->getChildByTag(3)) {
        const engine::Point at = message->getPositionInPixels();
        rowY = at.y - 50;
        message->setPositionInPixels({at.x, at.y + 50});
    }
    static constexpr float kOne[1] = {250};
    static constexpr float kTwo[2] = {150, 350};
    // The first candidate takes the middle, the others its left and right. The table is picked by
    // the number of candidates, so xs[i] stays in range for up to three.
    static constexpr float kThree[3] = {250, 150, 350};
    const float* xs = giftCandidates.size() == 1 ? kOne : giftCandidates.size() == 2 ? kTwo : kThree;
    for (std::size_t i = 0; i < giftCandidates.size(); ++i) {
        const int id = giftCandidates[i];
        engine::Sprite* icon = engine::Sprite::create(name_families::kSkillIcon.name(id));
        if (icon == nullptr) continue;
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPositionInPixels({xs[i], rowY});
        // The talent's id travels in the icon's tag, offset by 10000: talent 12 gets tag 10012.
        // HandleOpenConfirm subtracts the same offset.
        frame->addChild(icon, 10, id + 10000);
        const engine::Size size = icon->getContentSizeInPixels();
        if (engine::Sprite* border = engine::Sprite::create("UIImages/skillkuang.png")) {
            border->setPositionInPixels({size.width / 2, size.height / 2});
            icon->addChild(border, -2);
        }
        // The shine is the selection itself: the chosen talent is the icon that is its parent. The
        // first one starts out chosen.
        if (i == 0) {
            giftHighlight = engine::Sprite::create("skill/icon/skill/shine.png");
            if (giftHighlight) {
                giftHighlight->setPositionInPixels({size.width / 2, size.height / 2});
                icon->addChild(giftHighlight, -1);
            }
        }
    }
    addChild(frame, 104, kGiftDialogTag);
}

void RoleSkillLayer::HandleOpenCancel() {
    acceptsTouches = true;
    removeChildByTag(kGiftDialogTag, true);
    // The shine was removed with the dialog, so the pointer must not outlive it.
    giftHighlight = nullptr;
}

void RoleSkillLayer::HandleOpenConfirm() {
    // Must be read before HandleOpenCancel, which removes the dialog and clears the highlight.
    // Without a highlight the id is 0 and nothing is bought.
    const int id = giftHighlight && giftHighlight->getParent() ? giftHighlight->getParent()->getTag() - 10000 : 0;
    HandleOpenCancel();
    if (id <= 0) return;
    if (RQDataBase::sharedDataBase()->getDiaNum() < kGiftDiamonds) {
        ConfirmLayer::setTouchPriority(-200);
        showConfirm(Utility::getWordWithFile("shop.plist", "diamondFunWorning"), 550, 250, 0, &RoleSkillLayer::GoToShop);
        return;
    }
    addGift(nullptr, id);
    ConfirmLayer::setTouchPriority(-200);
    showConfirm(skillWord("getGift"), 500, 240, 1, nullptr);
    if (engine::Node* box = getChildByTag(kConfirmTag)) {
        if (engine::Sprite* icon = engine::Sprite::create(name_families::kSkillIcon.name(id))) {
            icon->setPositionInPixels({static_cast<float>(2 * (340 + offsetX)), static_cast<float>(385 + offsetY)});
            box->addChild(icon, 10);
        }
    }
    AdrMiddle::recordItem("addtalent", 1);
}

// Takes the price without checking the balance; HandleOpenConfirm has done so. The hero gets the
// talent before the icons are redrawn.
void RoleSkillLayer::addGift(engine::Node* /*node*/, int id) {
    engine::AudioEngine::getInstance().playEffect("sound/sys_sound_effect/re_talent.mp3");
    hero->addGift(id);
    SkillIconReset(0, 0);
    greyGiftButton();
    pay(kGiftDiamonds);
}
