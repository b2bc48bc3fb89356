/*
 * Runs the forge screen: it lists the hero's equipment, lets the player choose a piece and starts
 * one of four operations on it. Touches pass through handleTouchSpritePool, where mode_ decides
 * whether the list page's buttons or the operation page's buttons respond. takeSelectedEquipment
 * has to fill currentEquipment_ before a press method uses it. The list receives touches by
 * itself, so run switches it off while the operation page is showing. handleBackToMain resets the
 * shared state and returns to the list.
 */
#include "src/screens/town/map_forge_layer.h"

#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/battle/scorll_text_layer.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_words.h"
#include "src/core/picture_sprite.h"
#include "src/core/shared_constants.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/town_screen_steps.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/notice_panel.h"

namespace {

const char kForgeScript[] = "UI/uiScript/script_map_forge.plist";
const char kForgeChildScript[] = "UI/uiScript/script_map_forge_child.plist";
const char kWords[] = "ForgeWord.plist";
constexpr int kChargeZ = 150;
// A child under this tag is removed by ccTouchEnded before the touch is handled.
constexpr int kReleasedTouchTag = 12580;

// Accepts a null button because init passes lookups that may find nothing. The position is
// relative to the button, so the picture moves with it.
void addButtonImage(engine::Node* button, const char* image, engine::Point at) {
    if (!button) return;
    if (engine::Sprite* picture = engine::Sprite::create(image)) {
        picture->setPositionInPixels(at);
        button->addChild(picture, 1);
    }
}

}  // namespace

MapForgeLayer* MapForgeLayer::create() { return town::createScreen<MapForgeLayer>(); }

// This clears unused textures from the shared cache, not just the ones this screen loaded.
MapForgeLayer::~MapForgeLayer() { engine::TextureCache::getInstance().removeUnusedTextures(); }

// Follows a path of child tags down from this layer: "12,0,117" is child 12, then its child 0,
// then that one's child 117. The result can be null, so callers check it.
engine::Node* MapForgeLayer::node(const char* path) { return Utility::getNodeByTag(this, path, 0); }

bool MapForgeLayer::init() {
    if (!engine::Layer::init()) return false;
    hero_ = RQDataBase::sharedDataBase()->getHero();
    mode_ = forge::kList;
    currentEquipment_ = nullptr;
    // Shifts the list on platform 0 only: it then sits at (45 - 32, 210 - 75) = (13, 135) instead
    // of (45, 210).
    offset_ = iPlatfrom == 0 ? engine::Point{-32, -75} : engine::Point{0, 0};

    // Its buttons, its way out and its operation page are the scripts': without either one the
    // forge could neither work nor close, so it does not open.
    if (!Utility::addChildFromScript(this, kForgeScript) || !Utility::addChildFromScript(this, kForgeChildScript)) {
        return false;
    }
    Utility::addTouchRectFromScript(kForgeScript, this, touchRects_);
    Utility::addTouchRectFromScript(kForgeChildScript, this, touchRects_);
    engine::Node* bless = node("12,0,118");
    if (engine::Node* split = node("12,0,146")) {
        const engine::Point blessAt = bless ? bless->getPositionInPixels() : engine::Point{731, 100};
        // Places the split button 20 below the bless button; without a bless button the fallback
        // gives 100 - 20 = 80.
        split->setPositionInPixels({731, blessAt.y - 20});
    }
    list_ = RQListWidget::listWidgetWithWidthHeight(580, 350, 290, 70, false, -3);
    if (list_) {
        list_->setPositionInPixels({45 + offset_.x, 210 + offset_.y});
        addChild(list_, 4, kListTag);
    }
    // Added after the split button was moved, because a touch area stores its rectangle and would
    // otherwise stay at the old place.
    Utility::addTouchRect(14, this, "12,0,146", touchRects_);
    for (int tag : {kOperationPageTag, kCompanionTag}) {
        if (engine::Node* page = getChildByTag(tag)) page->setVisible(false);
    }

    if (engine::Node* listPage = getChildByTag(kListPageTag)) {
        const engine::Point at = listPage->getPositionInPixels();
        // The low bit of the roll picks which of the two help texts scrolls above the list page.
        const char* key = (GameTools::getIntRandom(2) & 1) ? "reforgeDes" : "resetDes";
        if (ClipLayer* tip = ScorllTextLayer::makeScorllDiffColorTextLayer(
                Utility::getWordWithFile(kWords, key).c_str(), 255, 120, 95, 15.0f, {at.x + 270, at.y + 600}, 18)) {
            addChild(tip, 201, 201);
        }
    }
    addButtonImage(node("12,0,117"), "UIImages/reforge_forge.png", {95, 50});
    addButtonImage(node("12,0,116"), "UIImages/reset_forge.png", {100, 50});
    addButtonImage(node("12,0,118"), "UIImages/bless_forge.png", {100, 50});
    addButtonImage(node("12,0,146"), "UIImages/split_forge.png", {100, 50});
    buildEffectNodes();

    schedule(&MapForgeLayer::run);
    // The list has to be filled before its size is tested below, as the first row can only be
    // touched when there is one.
    refresh();
    ChangeLayer(forge::kList);
    if (list_ && list_->getListSize() > 0) list_->setFirTouch();
    if (isTeachStatus) startTeach();
    // Cleared after startTeach, so the way back from the operation page is open at first, whatever
    // the lesson did to the lock.
    teachBackLock_ = false;
    return true;
}

// Builds the pictures of the forging scene under node "21,0,32" once, from init. Without that node
// nothing is created, so code that uses these members has to allow for that.
void MapForgeLayer::buildEffectNodes() {
    engine::Node* holder = node("21,0,32");
    if (!holder) return;
    table_ = Utility::pictureSprite("UIImages/table.png");
    table_->setPositionInPixels({0, 85});
    holder->addChild(table_, 1);
    hammer_ = Utility::pictureSprite("UIImages/hammer.png");
    // The anchor lies near the picture's right edge, so the position below places that point, and
    // a rotation would turn the hammer about it instead of its middle.
    hammer_->setAnchorPoint({0.9f, 0.625f});
    hammer_->setPositionInPixels({45, 145});
    holder->addChild(hammer_, 2);
    arrow_ = Utility::pictureSprite("UIImages/arrow.png");
    arrow_->setPositionInPixels({-60, 85});
    holder->addChild(arrow_, 2);
    spark_ = Utility::pictureSprite("UIImages/forge/spark1.png");
    spark_->setPositionInPixels({50, 80});
    // A child of the table, so its position counts from the table's corner and it follows the
    // table; the other pieces hang on the holder.
    table_->addChild(spark_, 1);
    chanceLabel_ = engine::LabelTTF::create("", sFontNormal, static_cast<float>(custom_font_size[3]));
    if (chanceLabel_) {
        chanceLabel_->setColor({255, 162, 0});
        // Below the anvil, on the forge's frame: the anvil's picture does not reach down there.
        const engine::Size table = table_->getContentSizeInPixels();
        // Measured from the table's lower left corner, 55 to the right and 10 down. For a table of
        // 200 x 100 centred at (0, 85) that gives (0 + 55 - 100, 85 - 10 - 50) = (-45, 25).
        chanceLabel_->setPositionInPixels(table_->getPositionInPixels() +
                                          engine::Point{55 - table.width / 2, -10 - table.height / 2});
        holder->addChild(chanceLabel_, 2);
    }
}

// Rebuilds the list with worn pieces first and stored ones after. During the lesson the first
// stored piece goes on top: with W worn and A, B stored the order is A, W, B instead of W, A, B.
void MapForgeLayer::refresh() {
    if (!list_ || !hero_) return;
    list_->removeAllItems();
    std::vector<RQEquipment*> stored = hero_->getStorage();
    std::size_t firstStored = 0;
    auto add = [this](RQEquipment* piece) { list_->addItem(new RQEquipListItem(piece, 4, 0, 0, 0, 0)); };
    if (isTeachStatus && !stored.empty()) {
        add(stored.front());
        // The first stored piece is already in the list, so the last loop starts after it and does
        // not add it twice.
        firstStored = 1;
    }
    for (RQEquipment* worn : hero_->getEquipmentList()) {
        // The worn list can hold null entries, which get no row.
        if (worn) add(worn);
    }
    for (std::size_t i = firstStored; i < stored.size(); ++i) add(stored[i]);
}

// Keeps the list's touch registration in step with the operation page, so that touches on the page
// do not also scroll or select rows beneath it. listTouchOff_ remembers the current state, so the
// delegate is added or removed only on a change and not on each tick.
void MapForgeLayer::run(float) {
    if (!list_) return;
    engine::Node* page = getChildByTag(kOperationPageTag);
    engine::TouchDispatcher* dispatcher = engine::Director::shared()->getTouchDispatcher();
    const bool pageShown = page && page->isVisible();
    if (pageShown && !listTouchOff_) {
        dispatcher->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(list_));
        listTouchOff_ = true;
    } else if (!pageShown && listTouchOff_) {
        // Registered again with priority 0 and swallowing on, so a touch the list claims does not
        // reach delegates that come after it.
        dispatcher->addTargetedDelegate(list_, 0, true);
        listTouchOff_ = false;
    }
}

// --- touches ---

void MapForgeLayer::onEnter() {
    town::registerTouches(this);
    engine::Layer::onEnter();
}

void MapForgeLayer::onExit() {
    town::unregisterTouches(this);
    engine::Layer::onExit();
}

// Returning true claims the touch, which is what makes ccTouchEnded arrive; the back button
// depends on that, since it acts on release.
bool MapForgeLayer::ccTouchBegan(engine::Touch* touch) {
    handleTouchSpritePool(touch->getLocation(), false);
    return true;
}

void MapForgeLayer::ccTouchEnded(engine::Touch* touch) {
    if (engine::Node* released = getChildByTag(kReleasedTouchTag)) released->removeFromParent(true);
    // Comes last because releasing on the back button may take this layer off the scene.
    handleTouchSpritePool(touch->getLocation(), true);
}

// While equipmentChosen_ is set, the current piece is kept whatever row is selected; otherwise the
// selected row decides. Returns false, leaving currentEquipment_ unchanged, when there is no list,
// no selected row or no piece in the row.
bool MapForgeLayer::takeSelectedEquipment() {
    if (equipmentChosen_ && currentEquipment_) return true;
    auto* cell = list_ ? dynamic_cast<RQEquipListItem*>(list_->getSelectItem()) : nullptr;
    if (!cell || !cell->getEquipment()) return false;
    currentEquipment_ = cell->getEquipment();
    return true;
}

// Handles a press (ended false) or a release (ended true) at a point. Buttons are matched by tag
// and not by visibility, and both pages share one list of areas, so mode_ has to keep the hidden
// page's buttons from answering.
void MapForgeLayer::handleTouchSpritePool(engine::Point point, bool ended) {
    for (const TouchRect& area : touchRects_) {
        if (!area.rect.containsPoint(point)) continue;
        auto* button = dynamic_cast<engine::Sprite*>(area.node);
        const int tag = area.tag;
        if (ended) {
            if (tag == 10) Utility::handleBtnCallBack(button, this, &MapForgeLayer::handleBack, {0.5f, 0.5f}, "UI_click.wav");
            // A release looks only at the first area under the point, and only tag 10, the way
            // out, does anything there.
            return;
        }
        if (mode_ == forge::kList) {
            void (MapForgeLayer::*press)() = nullptr;
            if (tag == 11) press = &MapForgeLayer::pressReinforce;
            if (tag == 12) press = &MapForgeLayer::pressReset;
            if (tag == 13) press = &MapForgeLayer::pressBless;
            if (tag == 14) press = &MapForgeLayer::pressSplit;
            // Without a selected piece the press does nothing, but it is still used up by the
            // return below.
            if (press && takeSelectedEquipment()) {
                if (tag == 14) {
                    (this->*press)();
                } else {
                    Utility::handleBtnCallBack(button, this, press, {0.5f, 0.5f}, "UI_click.wav");
                }
            }
            if (press) return;
            // An area that is not one of the four operations does not end the search, so an
            // overlapping one later in the list can still match.
            continue;
        }
        if (tag == 20) {
            // Going back is blocked while an effect is running, as handleBackToMain would clear
            // effectRunning_ under it, and while the lesson holds the lock.
            if (!effectRunning_ && !teachBackLock_) handleBackToMain();
            return;
        }
        if (tag == 31) {
            engine::Node* proceed = node("21,0,38");
            // The area stays in touchRects_ when the button is hidden, so visibility has to be
            // tested here.
            if (mode_ != forge::kBless && !effectRunning_ && proceed && proceed->isVisible()) {
                Utility::handleBtnCallBack(button, this, &MapForgeLayer::handleContinue, {0.5f, 0.5f}, "UI_click.wav");
            }
            return;
        }
        if (tag == 20100) {
            Utility::handleBtnCallBack(button, this, &MapForgeLayer::handleSplitHelp, {0.5f, 0.5f}, "UI_click.wav");
            return;
        }
    }
}

// --- the list page's tabs ---

void MapForgeLayer::pressReinforce() {
    // The selection is taken again because this runs as a button callback and does not rely on its
    // caller's check.
    if (!takeSelectedEquipment()) return;
    currentEquipment_->upgradeStreak = false;
    // Level 9 can still be raised; from 10 on the player only gets the notice.
    if (currentEquipment_->upgradeLevel > 9) {
        showOneButtonBox("hadToTop", false);
    } else {
        CreateDesDialog("button_reinforce", "reforgeDes", 0, &MapForgeLayer::handleReinforceForTeach);
    }
    // Drops the fixed choice, so the next press reads the list's selection afresh.
    equipmentChosen_ = false;
}

void MapForgeLayer::pressReset() {
    if (!takeSelectedEquipment()) return;
    // Pieces of quality 0 cannot be reset; closing the notice returns to the list. For others
    // handleReset runs only after the player confirms.
    if (currentEquipment_->quality == 0) {
        showOneButtonBox("resetQ0", true);
        return;
    }
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::NoticeLayerWithCallFunc(Utility::getWordWithFile(kWords, "resetDes"), 0, this,
                                                                  [this] { handleReset(true); }, false, 550, 250)) {
        addChild(box, kBoxZ);
    }
}

void MapForgeLayer::pressBless() {
    // The dialog has its own tag so that a second press cannot stack another one on top of it.
    if (getChildByTag(kBlessDialogTag) || !takeSelectedEquipment()) return;
    if (currentEquipment_->quality == 0) {
        showOneButtonBox("blessQ0", true);
    } else if (currentEquipment_->blessed) {
        showOneButtonBox("hadBless", true);
    } else {
        handleBless();
    }
}

void MapForgeLayer::handleBless() {
    // No confirm method is passed, because CreateDesDialog recognises the blessing by its price
    // and sets up the payment itself.
    CreateDesDialog("button_bless", "blessDes", forge::kBlessDiamonds, nullptr);
}

// Shows a notice about the piece. With backToList its button runs handleBackToMain; without it the
// callback is empty and the page stays as it was.
void MapForgeLayer::showOneButtonBox(const char* key, bool backToList) {
    // Lower numbers are offered touches first, so at -200 the box comes ahead of the list, which
    // is registered at 0.
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = backToList ? ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, key), 500, 200, 1,
                                                                     this, &MapForgeLayer::handleBackToMain, false,
                                                                     engine::TextAlignment::Center)
                                   : ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, key), 500, 200, 1,
                                                                     this, ConfirmLayer::Callback{}, false,
                                                                     engine::TextAlignment::Center);
    if (box) addChild(box, kBoxZ);
}

// The price also selects the action: one equal to kBlessDiamonds makes the box pay for a blessing
// and ignores confirm, and gives it the bless dialog's tag. Another operation at that same price
// would therefore be treated as a blessing.
void MapForgeLayer::CreateDesDialog(const char* titleKey, const char* textKey, int price,
                                    void (MapForgeLayer::*confirm)()) {
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer::Callback callback;
    if (price == forge::kBlessDiamonds) {
        callback = [this] {
            // A local copy whose address is passed on, so the pointer is valid only during the
            // call.
            int blessPrice = forge::kBlessDiamonds;
            useDiaInReinforce(nullptr, &blessPrice);
        };
    } else if (confirm) {
        callback = [this, confirm] { (this->*confirm)(); };
    }
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, textKey), 550, 250, 0, this,
                                                        callback, false, engine::TextAlignment::Center);
    if (!box) return;
    // pressBless and keyBackClicked look for the box by these tags, so the bless dialog has to be
    // told apart from ordinary ones.
    addChild(box, kBoxZ, price == forge::kBlessDiamonds ? kBlessDialogTag : ConfirmLayer::kTag);
    engine::Node* frame = box->getChildByTag(1);
    if (!frame) return;
    if (engine::LabelTTF* title = engine::LabelTTF::create(Utility::getWordWithFile(kWords, titleKey),
                                                           "Georgia-BoldItalic",
                                                           static_cast<float>(custom_font_size[9]))) {
        title->setColor({255, 162, 0});
        title->setAnchorPoint({0.5f, 1});
        title->setPositionInPixels({550.0f / 2, 250 - 10});
        frame->addChild(title, 5);
    }
    // A price of 0, as for reinforcing, leaves the box with its title and no price line.
    if (price <= 0) return;
    const int fontSize = iFontSize[18];
    if (engine::LabelTTF* label = engine::LabelTTF::create(Utility::getWordWithFile("price"), sFontNormal,
                                                           static_cast<float>(fontSize))) {
        label->setAnchorPoint({0, 0.5f});
        label->setPositionInPixels({50, 55});
        frame->addChild(label, 5);
        if (engine::Sprite* diamonds = GameTools::createDiaWithNum(price)) {
            // Leaves room for the word before the diamonds, six font sizes wide on platform 0 and
            // three elsewhere: at size 20 the picture goes to x = 50 + 120 = 170 or 50 + 60 = 110.
            const float step = static_cast<float>((iPlatfrom == 0 ? 6 : 3) * fontSize);
            diamonds->setPositionInPixels({50 + step, 55 - 3});
            frame->addChild(diamonds, 5);
        }
    }
}

// --- leaving ---

void MapForgeLayer::handleBackToMain() {
    if (list_ && list_->getListSize() > 0) list_->update();
    mode_ = forge::kList;
    equipmentChosen_ = false;
    effectRunning_ = false;
    ChangeLayer(forge::kList);
}

void MapForgeLayer::handleBack() {
    // Removal may release the last reference to this layer, so one is held until the method
    // returns.
    engine::RefPtr<MapForgeLayer> keepAlive(this);
    if (fatherNode_) {
        fatherNode_->removeChild(this, true);
    } else {
        removeFromParent(true);
    }
}

// The order of the tests matters: a lesson, an open confirm box or a notice panel swallows the
// key; a bless dialog, a before or after panel or split mode leads back to the list; only
// otherwise does the key leave the forge.
void MapForgeLayer::keyBackClicked() {
    if (isTeachStatus || getChildByTag(ConfirmLayer::kTag) || getChildByTag(RQNoticePanel::kTag)) return;
    if (getChildByTag(kBlessDialogTag) || getChildByTag(kBeforePanelTag) || getChildByTag(kAfterPanelTag) ||
        mode_ == forge::kSplit) {
        handleBackToMain();
        return;
    }
    handleBack();
}

void MapForgeLayer::gotoShop() {
    town::openDiamondShop(this, kChargeZ, this);
}
