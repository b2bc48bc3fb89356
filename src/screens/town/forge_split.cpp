// The forge's split page: a stored piece is destroyed for part of the scrolls spent on it.
#include <cstdio>
#include <cstdlib>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/image_tools.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/screens/town/forge_tables.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/save/rq_data_base.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"

namespace {

// Builds the split page and destroys a stored piece in exchange for scrolls. pressSplit admits the
// piece, handleSplit opens the page through ChangeLayer, which calls DrawSplit, and DoSplit does
// the work once the player confirms. The bag is changed in DoSplit before the hammer strikes;
// showSplitResult, reached through RunEffects and PlayEffcetSound, then only updates the display.
// Drawing and result meet through child tags and node paths, so these must be kept in step, and
// splitDone_ separates the page before the split from the page after it.
const char kWords[] = "ForgeWord.plist";
// showSplitResult looks up the icon and the name by these two tags to turn them grey.
constexpr int kIconTag = 200;
constexpr int kNameTag = 201;
constexpr int kHelpTag = 100;
constexpr int kAmountTag = 0;

engine::LabelTTF* boxedLabel(const std::string& text, int size, float width, float height) {
    return engine::LabelTTF::create(text, sFontNormal, static_cast<float>(size), {width, height},
                                    engine::TextAlignment::Left);
}

bool isWorn(RQHero* hero, RQEquipment* piece) {
    for (RQEquipment* worn : hero->getEquipmentList())
        if (worn == piece) return true;
    return false;
}

}  // namespace

void MapForgeLayer::pressSplit() {
    if (!hero_ || !takeSelectedEquipment()) return;
    // The scrolls returned are computed from these two counts, so a piece with neither would give
    // nothing and is turned away.
    const bool hasCounts = currentEquipment_->upgradeAttempts > 0 || currentEquipment_->resetTimes > 0;
    const bool worn = isWorn(hero_, currentEquipment_);
    if (hasCounts && !worn) {
        handleSplit();
        return;
    }
    // Being worn takes precedence: a worn piece without counts gets the worn message, not the one
    // about counts.
    showOneButtonBox(worn ? "splitHadEqu" : "splitTip", true);
}

void MapForgeLayer::handleSplit() {
    // Cleared before the page opens; left over from an earlier split, it would make DoSplit return
    // at once and the continue button leave the page.
    splitDone_ = false;
    mode_ = forge::kSplit;
    ChangeLayer(forge::kSplit);
}

void MapForgeLayer::DrawSplit() {
    engine::Node* left = node("21,0,57");
    engine::Node* cost = node("21,0,20");
    if (cost) {
        if (engine::Sprite* help = engine::Sprite::create("UIImages/yuankuang.png")) {
            help->setAnchorPoint({0, 0});
            help->setPositionInPixels({20, 15});
            cost->addChild(help, 1, kHelpTag);
            if (engine::LabelTTF* mark = engine::LabelTTF::create("?", sFontButton, static_cast<float>(custom_font_size[7]))) {
                mark->setPositionInPixels({35, 30});
                help->addChild(mark);
            }
            // The entry outlives the sprite unless it is taken out too, which resetSplitPage does
            // under the same number.
            Utility::addTouchRect(20100, help, touchRects_);
        }
    }
    if (!left || !currentEquipment_) return;
    RQEquipment* piece = currentEquipment_;
    engine::Layer* layer = engine::Layer::create();
    layer->setPositionInPixels({-220, 95});
    // Tag 0 makes this "21,0,57,0", the path by which showSplitResult and resetSplitPage find it.
    left->addChild(layer, 1, 0);
    if (engine::Sprite* icon = piece->getIconSprite()) {
        icon->setScale(0.9f);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPositionInPixels({8, 26});
        layer->addChild(icon, 1, kIconTag);
    }
    if (engine::Sprite* cover = engine::Sprite::create("UIImages/equipCover1.png")) {
        cover->setAnchorPoint({0, 0});
        cover->setPositionInPixels({0, -9});
        layer->addChild(cover, 2);
    }
    if (engine::LabelTTF* level = engine::LabelTTF::create("Lv." + std::to_string(piece->level), sFontNormal,
                                                           static_cast<float>(iFontSize[16]))) {
        level->setAnchorPoint({0, 0});
        level->setPositionInPixels({0, -9});
        layer->addChild(level, 3);
    }
    const bool upgraded = piece->upgradeLevel > 0;
    if (engine::Sprite* badge = engine::Sprite::create("UIImages/equipCover2.png")) {
        badge->setAnchorPoint({0.5f, 0});
        badge->setPositionInPixels({60, 41});
        badge->setVisible(upgraded);
        layer->addChild(badge, 2);
    }
    if (engine::LabelTTF* plus = engine::LabelTTF::create("+" + std::to_string(piece->upgradeLevel), sFontNormal,
                                                          static_cast<float>(iFontSize[16]))) {
        plus->setColor({255, 192, 0});
        plus->setAnchorPoint({0.5f, 0});
        plus->setPositionInPixels({60, 43});
        plus->setVisible(upgraded);
        layer->addChild(plus, 3);
    }
    if (engine::LabelTTF* name = boxedLabel(piece->name, iFontSize[18], 400, 24)) {
        name->setAnchorPoint({0, 0.5f});
        name->setPositionInPixels({75, 26});
        name->setColor(RQEquipListItem::nameColour(piece));
        layer->addChild(name, 3, kNameTag);
    }
    // The clamp keeps the index within entries 0 to 10, so a level of 12 would read entry 10.
    const forge::SplitRate rate = forge::splitRateArr[static_cast<std::size_t>(std::clamp(piece->upgradeLevel, 0, 10))];
    char range[128];
    // The word itself is the format and has to take exactly two numbers: a rate with a of 20 and b
    // of 30 passes 20 and 50. Text beyond 127 bytes is cut.
    std::snprintf(range, sizeof range, Utility::getWordWithFile(kWords, "splitPage").c_str(), rate.a, rate.a + rate.b);
    if (engine::LabelTTF* promise = boxedLabel(range, iFontSize[16], 300, 100)) {
        // Below the piece's level tag (which stands from -9 to 9), not over it.
        promise->setAnchorPoint({0, 1});
        promise->setPositionInPixels({0, -12});
        layer->addChild(promise, 3);
    }
    DrawSplitR();
}

void MapForgeLayer::DrawSplitR() {
    engine::Node* right = node("21,0,58");
    if (!right || !currentEquipment_) return;
    // The counts decide which rows exist: tag 0 for reinforce scrolls and tag 1 for reset scrolls.
    // showSplitResult later uses the same tags to choose between splitYield1_ and splitYield2_.
    const bool reforged = currentEquipment_->upgradeAttempts != 0;
    const bool reset = currentEquipment_->resetTimes != 0;
    if (reforged) {
        engine::Layer* layer = engine::Layer::create();
        // Two rows stand at 115 and 40; a single row of either kind takes the middle at 75.
        layer->setPositionInPixels({80, reset ? 115.0f : 75.0f});
        right->addChild(layer, 1, 0);
        const bool weapon = currentEquipment_->equipmentType == 0;
        // The number in the icon file is one above the item DoSplit adds: itemIcon2 for item 1,
        // itemIcon3 for item 2, and itemIcon4 below for item 3.
        CreateItemLayer(layer, weapon ? "UIImages/equipIcon/itemIcon2.png" : "UIImages/equipIcon/itemIcon3.png",
                        weapon ? "splitWeaScr" : "splitArmScr");
    }
    if (reset) {
        engine::Layer* layer = engine::Layer::create();
        layer->setPositionInPixels({80, reforged ? 40.0f : 75.0f});
        right->addChild(layer, 1, 1);
        CreateItemLayer(layer, "UIImages/equipIcon/itemIcon4.png", "splitAttScr");
    }
}

void MapForgeLayer::CreateItemLayer(engine::Node* layer, const char* icon, const char* name) {
    if (engine::Sprite* back = engine::Sprite::create("UIImages/buttonBackground.png")) {
        back->setScale(1.2f);
        layer->addChild(back, 0);
    }
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        picture->setScale(0.67f);
        layer->addChild(picture, 1);
    }
    if (engine::LabelTTF* title = boxedLabel(Utility::getWordWithFile(kWords, name), iFontSize[18], 200, 24)) {
        title->setColor({255, 162, 0});
        title->setPositionInPixels({140, 10});
        layer->addChild(title, 1);
    }
    // Holds a word in place of a number, since the yield is not rolled until DoSplit;
    // showSplitResult finds the label by its tag and writes the count.
    if (engine::LabelTTF* amount = boxedLabel(Utility::getWordWithFile(kWords, "splitScrAmt"), iFontSize[18], 200, 24)) {
        amount->setColor({255, 162, 0});
        amount->setPositionInPixels({140, -15});
        layer->addChild(amount, 1, kAmountTag);
    }
}

void MapForgeLayer::DoSplit() {
    // A second confirmation finds splitDone_ set and does nothing, so the scrolls are credited
    // once.
    if (!currentEquipment_ || !hero_ || splitDone_) return;
    for (engine::Node* effect : {static_cast<engine::Node*>(spark_), static_cast<engine::Node*>(arrow_)}) {
        if (effect) effect->setVisible(true);
    }
    effectRunning_ = true;
    splitDone_ = true;
    // The piece lives until the cells that show it are rebuilt, then goes with the bag's reference.
    engine::RefPtr<RQEquipment> piece(currentEquipment_);
    // One roll serves both kinds of scroll, each yield applying the same rate to its own count.
    // The counts are read before they are set to zero.
    const int rate = forge::splitRatePercent(piece->upgradeLevel, lrand48());
    splitYield1_ += forge::splitYield(rate, piece->upgradeAttempts);
    piece->upgradeAttempts = 0;
    hero_->addItem(piece->equipmentType == 0 ? 1 : 2, splitYield1_);
    splitYield2_ += forge::splitYield(rate, piece->resetTimes);
    piece->resetTimes = 0;
    hero_->addItem(3, splitYield2_);
    hero_->removeEquipFromStorage(piece.get());
    // Cleared before refresh, so that the rebuilt page finds no chosen piece instead of one
    // already out of storage.
    currentEquipment_ = nullptr;
    equipmentChosen_ = false;
    refresh();
    if (list_ && list_->getListSize() > 0) list_->setFirTouch();
    hero_->isChanged = true;
    // Kept as a path because this function's hold on the piece ends when it returns, while the
    // grey picture is made about half a second later. It has to be set before RunEffects, which
    // shows the result at once when its sprites are missing.
    splitPieceImage_ = piece->iconPath;
    RunEffects();
}

void MapForgeLayer::showSplitResult() {
    if (auto* proceed = dynamic_cast<engine::LabelTTF*>(node("21,0,38,100"))) {
        // With splitDone_ set, handleContinue now leads back instead of asking for a split, and
        // the button's text changes to match.
        proceed->setString(Utility::getWordWithFile(kWords, "splitOver"));
    }
    if (engine::Node* left = node("21,0,57,0")) {
        if (engine::Sprite* done = engine::Sprite::create("UIImages/split_ok.png")) {
            done->setPositionInPixels({150, -30});
            left->addChild(done, 10);
        }
        if (auto* icon = dynamic_cast<engine::Sprite*>(left->getChildByTag(kIconTag))) {
            // setTexture changes only the icon's own picture, so the child lying on it is removed
            // first.
            if (engine::Node* cover = icon->getChildByTag(100)) cover->removeFromParent(true);
            if (engine::Texture2D* grey = ImageTools::getGrayTexture(splitPieceImage_)) icon->setTexture(grey);
        }
        if (auto* name = dynamic_cast<engine::LabelTTF*>(left->getChildByTag(kNameTag))) name->setColor({142, 142, 142});
    }
    bool ending = false;
    // Only rows that DrawSplitR made are found. forgeOver hangs on the first amount, so it runs
    // once even with two rows, and the call after the loop covers the case of none.
    for (int layerTag : {0, 1}) {
        engine::Node* layer = node(layerTag == 0 ? "21,0,58,0" : "21,0,58,1");
        auto* amount = layer ? dynamic_cast<engine::LabelTTF*>(layer->getChildByTag(kAmountTag)) : nullptr;
        if (!amount) continue;
        amount->setString("X " + std::to_string(layerTag == 0 ? splitYield1_ : splitYield2_));
        engine::Action* blink = engine::Repeat::create(
            engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)), 2);
        if (!ending) {
            amount->runAction(engine::Sequence::create(blink, engine::CallFunction::create(this, &MapForgeLayer::forgeOver)));
            ending = true;
        } else {
            amount->runAction(blink);
        }
    }
    if (!ending) forgeOver();
}

void MapForgeLayer::handleSplitHelp() {
    RQNoticePanel* box = RQNoticePanel::NoticeLayerWithCallFunc(Utility::getWordWithFile("ForgeWord.json", "splitHelp"), 1,
                                                                this, RQNoticePanel::Callback{}, false, 680, 450);
    if (box) addChild(box, 10000);
}

void MapForgeLayer::resetSplitPage() {
    // Undoes DrawSplit and DrawSplitR when ChangeLayer returns to the list. A path that leads to
    // no node is skipped, so this also works after an operation other than a split.
    for (const char* path : {"21,0,57,0", "21,0,58,0", "21,0,58,1", "21,0,20,100"}) {
        if (engine::Node* old = node(path)) old->removeFromParent(true);
    }
    // Goes together with the help icon, or its old place would still be listed as a touch area.
    Utility::removeTouchRect(20100, touchRects_);
}
