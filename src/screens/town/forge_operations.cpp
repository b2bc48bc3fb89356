// The forge's operations: paying, the change itself, the hammer strike and the result panels.
#include <cstdio>

#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
#include "engine/resources/animation.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/map_forge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/list_widget.h"

namespace {

// Carries out reinforce, reset and bless on the selected piece, and hosts the page frame the split
// shares. A payment, by scroll or by diamonds, leads to ChangeLayer, which alters the piece at
// once but draws only its old state. The hammer animation then runs, and at its end
// PlayEffcetSound shows the outcome decided earlier, so the strike is pure display. The steps
// share mode_, currentEquipment_ and the before and after snapshots, and mode_ has to be set
// before ChangeLayer because the change and the texts read it. effectRunning_ stays set from the
// drawing of the page until forgeOver.
const char kWords[] = "ForgeWord.plist";
const char kEquipmentWords[] = "equipmentWord.plist";
// The final number in the paths "21,0,37,100" and "21,0,38,100", by which ChangeLayer and
// forgeOver find the labels DrawText adds; change them together.
constexpr int kPanelLabelTag = 100;
// Equal to the panel label tag without a clash, since this icon hangs under node "21,0,20". The
// split page's help icon uses the same tag on the same node, so ChangeLayer's cost clean-up takes
// that one away too.
constexpr int kCostIconTag = 100;
constexpr int kCostCountTag = 101;
const engine::Color3B kTextColour{255, 241, 210};

std::string equipmentWord(const char* key) { return Utility::getWordWithFile(kEquipmentWords, key); }

// The name of an attribute kind on the reset and bless panels.
std::string kindName(int kind) {
    // Flat and percent kinds of one attribute share a word, as the number beside it tells them
    // apart: a value of 25 reads "+25" for kind 0 and "+2.5%" for kind 1. A kind outside 0 to 14
    // gives an empty name, so its line shows only the numbers.
    switch (kind) {
        case 0:
        case 1: return equipmentWord("HP");
        case 2:
        case 3: return equipmentWord("SP");
        case 4: return equipmentWord("MAX") + " " + equipmentWord("ATK");
        case 5: return equipmentWord("MIN") + " " + equipmentWord("ATK");
        case 6: return equipmentWord("ATK");
        case 7:
        case 8: return equipmentWord("SPD");
        case 9: return equipmentWord("DEF");
        case 10: return equipmentWord("BRK");
        case 11: return equipmentWord("CRT");
        case 12: return equipmentWord("STA");
        case 13: return equipmentWord("AVD");
        case 14: return equipmentWord("HIT");
        default: return "";
    }
}

// Kinds 1, 3, 6 and 8 are per-mille values shown as percent with one decimal.
std::string attributeNumber(int kind, int value) {
    if (kind == 1 || kind == 3 || kind == 6 || kind == 8) {
        char text[32];
        // %g drops a trailing zero: 25 becomes "2.5%" and 30 becomes "3%". Dividing by 10.0 keeps
        // the decimal that an integer division would lose.
        std::snprintf(text, sizeof text, "%g%%", static_cast<double>(value) / 10.0);
        return text;
    }
    return std::to_string(value);
}

// Two rounds of 0.25 seconds out and 0.25 in take one second, and ending on the fade in leaves the
// node visible. Each call builds a new action for its own node.
engine::Action* blinkTwice() {
    return engine::Repeat::create(engine::Sequence::create(engine::FadeOut::create(0.25f), engine::FadeIn::create(0.25f)),
                                  2);
}

// Matches by pointer, so an equal-looking piece in the bag is not mistaken for the worn one. The
// position in the list is the slot number UpdateData hands to the hero; -1 means the piece is not
// worn.
int slotOf(RQHero* hero, RQEquipment* piece) {
    const std::vector<RQEquipment*> worn = hero->getEquipmentList();
    for (std::size_t slot = 0; slot < worn.size(); ++slot)
        if (worn[slot] == piece) return static_cast<int>(slot);
    return -1;
}

}  // namespace

// Copies the three numbers a reinforce panel needs, because the piece itself has already changed
// by the time its old state is drawn.
MapForgeLayer::PieceState MapForgeLayer::stateOf(const RQEquipment& piece) {
    return {piece.upgradeLevel, piece.upgradeBonus, piece.equipmentType};
}

// --- paying ---

void MapForgeLayer::handleReinforce(bool ask) {
    if (!takeSelectedEquipment()) return;
    const bool weapon = currentEquipment_->equipmentType == 0;
    // Item 1 pays for a weapon and item 2 for any other type. ChangeLayer picks the item to
    // consume by the same rule, and the two have to agree or the wrong scroll is taken.
    payWithScrollOrAsk(forge::kReinforce, weapon ? 1 : 2,
                       weapon ? forge::kWeaponReinforceDiamonds : forge::kArmourReinforceDiamonds,
                       weapon ? "UseDiaWeaponReforge" : "UseDiaArmorReforge", ask);
}

void MapForgeLayer::handleReset(bool ask) {
    if (!takeSelectedEquipment()) return;
    payWithScrollOrAsk(forge::kReset, 3, forge::kResetDiamonds, "UseDiaReset", ask);
}

// Scrolls go first: diamonds are considered only when the hero holds none of the item. The scroll
// is not taken here but in showCost, after the change. With ask false the price is charged without
// a question, which is how handleContinue repeats an operation already paid in diamonds.
void MapForgeLayer::payWithScrollOrAsk(forge::Mode mode, int scrollItem, int price, const char* askKey, bool ask) {
    if (hero_ && hero_->getItemNum(scrollItem) > 0) {
        mode_ = mode;
        ChangeLayer(mode);
        // Makes the next continue ask again before it spends diamonds, should the scrolls have run
        // out by then.
        paidWithDiamonds_ = false;
        return;
    }
    if (!ask) {
        useDiaInReinforce(nullptr, &price);
        return;
    }
    ConfirmLayer::setTouchPriority(-200);
    if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile(kWords, askKey), 550, 250, 0, this,
                                                            [this, price] {
                                                                // A local copy, since the captured price is const
                                                                // inside the lambda and the callee takes a plain
                                                                // void pointer.
                                                                int paid = price;
                                                                useDiaInReinforce(nullptr, &paid);
                                                            },
                                                            false, engine::TextAlignment::Center)) {
        addChild(box, kBoxZ);
    }
    if (mode == forge::kReinforce) equipmentChosen_ = false;
}

// Pays for an operation in diamonds. The price alone carries which operation it is: modeOfPrice
// turns it back into a mode, so two modes must not share a price, while the weapon and armour
// prices both have to lead to reinforce. Null data counts as price 0. When the balance is short,
// nothing is charged or changed and a box leads to the shop.
void MapForgeLayer::useDiaInReinforce(engine::Node*, void* data) {
    const int price = data ? *static_cast<int*>(data) : 0;
    RQDataBase* game = RQDataBase::sharedDataBase();
    if (game->getDiaNum() < price) {
        ConfirmLayer::setTouchPriority(-200);
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(
                Utility::getWordWithFile("shop.plist", "diamondFunWorning"), 550, 250, 0, this, &MapForgeLayer::gotoShop,
                false, engine::TextAlignment::Center)) {
            addChild(box, kBoxZ);
        }
        return;
    }
    // Charged before ChangeLayer, so that the count showCost prints is the balance left: 100
    // diamonds and a price of 30 show "x 70".
    game->addDiaNum(-price);
    if (fatherNode_) GameTools::refreshMoney(fatherNode_->getChildByTag(1600));
    AdrMiddle::recordItem(forge::eventOfPrice(price), 1);
    const forge::Mode mode = forge::modeOfPrice(price);
    mode_ = mode;
    ChangeLayer(mode);
    paidWithDiamonds_ = true;
}

// --- the page and the change ---

void MapForgeLayer::ChangeLayer(int type) {
    // Clears the texts and panels of the previous operation first; DrawText and the panel drawers
    // add new nodes under the same tags, and the old ones would otherwise stay beneath them.
    for (const char* path : {"21,0,37,100", "21,0,38,100"}) {
        if (engine::Node* label = node(path)) label->removeFromParent(true);
    }
    for (int tag : {kBeforePanelTag, kAfterPanelTag}) {
        if (engine::Node* panel = getChildByTag(tag)) panel->removeFromParent(true);
    }
    engine::Node* page = getChildByTag(kOperationPageTag);
    engine::Node* companion = getChildByTag(kCompanionTag);
    // The list page's description line would run over the operation page's title.
    if (engine::Node* description = getChildByTag(201)) description->setVisible(type == forge::kList);
    if (type == forge::kList) {
        if (page) page->setVisible(false);
        if (companion) companion->setVisible(false);
        resetSplitPage();
        return;
    }
    if (!currentEquipment_ || !hero_) return;
    // Both snapshots are taken before UpdateData alters the piece. The panels are drawn from these
    // copies later, when the old values no longer exist on the piece.
    beforeState_ = stateOf(*currentEquipment_);
    before_ = currentEquipment_->randomAttributes;
    // A split changes nothing yet, as it waits for the player's confirmation and DoSplit; the
    // other operations take effect here, before any animation.
    if (type != forge::kSplit) UpdateData(currentEquipment_);
    // The selected list row is reset right after the change so that it agrees with the piece.
    // Without a list or a selected cell of this type the step is skipped.
    if (auto* cell = list_ ? dynamic_cast<RQEquipListItem*>(list_->getSelectItem()) : nullptr) {
        cell->reset(currentEquipment_);
    }
    after_ = currentEquipment_->randomAttributes;
    for (int tag : {kCostIconTag, kCostCountTag}) {
        if (engine::Node* cost = node("21,0,20")) {
            if (engine::Node* old = cost->getChildByTag(tag)) old->removeFromParent(true);
        }
    }
    if (page) page->setVisible(true);
    if (companion) companion->setVisible(true);

    int costItem = -1;
    const int quality = currentEquipment_->quality;
    switch (type) {
        case forge::kReinforce:
            DrawText("button_reinforce");
            DrawReinforce(beforeState_, kBeforePanelTag, 0);
            // The right panel stands in with the old state until PlayEffcetSound replaces it, so
            // the outcome is not given away before the strike. Reset and bless do the same by
            // passing before_ twice.
            DrawReinforce(beforeState_, kAfterPanelTag, 470);
            if (chanceLabel_) {
                // Indexed by the level before the attempt, so the page shows the chance that
                // attempt had, though the piece may already be a level higher.
                chanceLabel_->setString(Utility::getWordWithFile(kWords, "chance") +
                                        std::to_string(forge::changeArr[static_cast<std::size_t>(beforeState_.upgradeLevel)]) +
                                        "%");
                chanceLabel_->setVisible(true);
            }
            costItem = currentEquipment_->equipmentType == 0 ? 1 : 2;
            break;
        case forge::kSplit:
            DrawText("button_split");
            for (engine::Node* effect : {static_cast<engine::Node*>(arrow_), static_cast<engine::Node*>(spark_),
                                         static_cast<engine::Node*>(chanceLabel_)}) {
                if (effect) effect->setVisible(false);
            }
            DrawSplit();
            // Leaves before the cost display and the strike: a split shows no cost, and DoSplit
            // starts RunEffects itself.
            return;
        case forge::kReset:
            DrawText("button_reset");
            DrawInfo(before_, before_, quality);
            if (chanceLabel_) chanceLabel_->setVisible(false);
            costItem = 3;
            break;
        case forge::kBless:
            DrawText("button_bless");
            DrawInfo(before_, before_, quality);
            if (chanceLabel_) chanceLabel_->setVisible(false);
            break;
        default: return;
    }
    effectRunning_ = true;
    if (auto* proceed = dynamic_cast<engine::LabelTTF*>(node("21,0,38,100"))) proceed->setColor({150, 150, 150});
    showCost(costItem);
    RunEffects();
}

void MapForgeLayer::showCost(int costItem) {
    engine::Node* cost = node("21,0,20");
    if (!cost || !hero_) return;
    // A diamond payment gets here with no scroll in the bag, because payWithScrollOrAsk prefers
    // scrolls, so the count alone separates the two cases. Bless passes -1 and goes on to the
    // diamond display.
    if (costItem >= 0 && hero_->getItemNum(costItem) > 0) {
        RQItem* item = hero_->getItem(costItem);
        if (engine::Sprite* icon = item ? item->getIconSprite() : nullptr) {
            icon->setAnchorPoint({0, 0});
            icon->setPositionInPixels({20, 15});
            cost->addChild(icon, 1, kCostIconTag);
        }
        char text[16];
        // One less than the bag holds, as the scroll is taken only below: 3 scrolls print "X 02".
        std::snprintf(text, sizeof text, "X %02d", hero_->getItemNum(costItem) - 1);
        if (engine::LabelTTF* count = engine::LabelTTF::create(text, sFontNormal, static_cast<float>(fontSize))) {
            count->setPositionInPixels({140, 50});
            cost->addChild(count, 1, kCostCountTag);
        }
        hero_->useItem(costItem);
        return;
    }
    if (engine::Sprite* icon = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip5")) {
        icon->setAnchorPoint({0, 0});
        icon->setPositionInPixels({35, 35});
        cost->addChild(icon, 1, kCostIconTag);
    }
    char text[24];
    std::snprintf(text, sizeof text, "x %d", RQDataBase::sharedDataBase()->getDiaNum());
    if (engine::LabelTTF* count = engine::LabelTTF::create(text, sFontNormal, static_cast<float>(fontSize))) {
        count->setPositionInPixels({130, 50});
        cost->addChild(count, 1, kCostCountTag);
    }
}

void MapForgeLayer::UpdateData(RQEquipment* equipment) {
    // Holds a reference of its own, so the piece outlives the moment between unload and load when
    // the hero lets go of it.
    engine::RefPtr<RQEquipment> keep(equipment);
    const int slot = slotOf(hero_, equipment);
    // A worn piece is taken off while it changes and put back below under the same test, so a
    // stored piece does not end up worn.
    if (slot >= 0) hero_->unLoadEquipment(slot, false);
    switch (mode_) {
        case forge::kReinforce: {
            // Kind 0 is passed outside the teach status; within it teachFailNext_ chooses between
            // 2 and 1.
            const int kind = !isTeachStatus ? 0 : (teachFailNext_ ? 2 : 1);
            reinforceSucceeded_ = equipment->upGrade(1, kind, false);
            break;
        }
        case forge::kReset:
            if (isTeachStatus) {
                equipment->creatRandomAttribute({4, 5, 6, 7}, false);
            } else {
                equipment->creatRandomAttribute();
            }
            break;
        case forge::kBless: equipment->Bless(); break;
        default: break;
    }
    if (slot >= 0) hero_->loadEquipment(equipment, false);
    hero_->isChanged = true;
}

// --- the hammer strike ---

void MapForgeLayer::RunEffects() {
    // Without all three sprites there is no strike to wait for, so the result is shown directly;
    // otherwise effectRunning_ would never be cleared.
    if (!arrow_ || !hammer_ || !spark_) {
        PlayEffcetSound();
        return;
    }
    for (engine::Node* effect : {static_cast<engine::Node*>(arrow_), static_cast<engine::Node*>(spark_),
                                 static_cast<engine::Node*>(hammer_)}) {
        effect->stopAllActions();
        effect->setVisible(true);
    }
    if (chanceLabel_) chanceLabel_->stopAllActions();
    // Position and rotation are put back by hand, as the moves and turns below are relative and a
    // stopped run may have left the sprites partway.
    arrow_->setPositionInPixels({-60, 60});
    hammer_->setRotation(3);
    arrow_->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.49f, engine::Point{118, 0}),
                              engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f))),
        engine::MoveBy::create(0.01f, engine::Point{-118, 0})));
    engine::Action* swing = engine::Ease::create(engine::EaseCurve::BackIn, engine::RotateBy::create(0.2f, 90));
    // The first turn, by 0 degrees, is a 0.1 second pause. With 0.2 down and 0.2 back the result
    // appears 0.5 seconds in, just as the spark has finished its 0.4 delay and 0.1 fade in.
    hammer_->runAction(engine::Sequence::create(engine::RotateBy::create(0.1f, 0), swing, swing->reverse(),
                                                engine::CallFunction::create(this, &MapForgeLayer::PlayEffcetSound)));
    spark_->setOpacity(0);
    auto* sparkFrames = engine::Animation::create();
    for (int i = 1; i <= 4; ++i) sparkFrames->addSpriteFrameWithFileName(name_families::kForgeSpark.name(i));
    sparkFrames->setDelayPerUnit(0.05f);
    std::vector<engine::Action*> sparkSteps{engine::Delay::create(0.4f), engine::FadeIn::create(0.1f)};
    // An animation without frames is left out, yet the sequence still ends in
    // handleTeachOneOperateOver. With all four frames that call comes after 0.5 + 0.2 + 0.2 = 0.9
    // seconds.
    if (sparkFrames->getFrameCount() > 0) sparkSteps.push_back(engine::Animate::create(sparkFrames));
    sparkSteps.push_back(engine::FadeOut::create(0.2f));
    sparkSteps.push_back(engine::CallFunction::create(this, &MapForgeLayer::handleTeachOneOperateOver));
    spark_->runAction(engine::Sequence::create(sparkSteps));
    if (chanceLabel_) chanceLabel_->runAction(engine::FadeOut::create(1.0f));
    // Reset and bless have no failing outcome here, so they count as success whatever the last
    // reinforce left in the flag.
    const bool success = reinforceSucceeded_ || mode_ == forge::kReset || mode_ == forge::kBless;
    GameTools::playSysSoundEffect(success ? "reforge_sucess.mp3" : "reforge_failed.mp3");
}

void MapForgeLayer::PlayEffcetSound() {
    // Has to come before the currentEquipment_ test, because DoSplit has set that pointer to null
    // by now.
    if (mode_ == forge::kSplit) {
        showSplitResult();
        return;
    }
    if (engine::Node* after = getChildByTag(kAfterPanelTag)) after->removeFromParent(true);
    RQDataBase* game = RQDataBase::sharedDataBase();
    if (!currentEquipment_) return;
    switch (mode_) {
        case forge::kReinforce:
            if (reinforceSucceeded_) {
                DrawReinforce(stateOf(*currentEquipment_), kAfterPanelTag, 470);
            } else if (engine::Sprite* failed = engine::Sprite::create("UIImages/forge_failed.png")) {
                failed->setPositionInPixels({offset_.x + 470 + 285, 2 * offset_.y / 3 + 410});
                // Carries the panel's tag, so blinkAfterPanel finds it and the next ChangeLayer
                // removes it like a panel.
                addChild(failed, 100, kAfterPanelTag);
            }
            if (chanceLabel_) {
                chanceLabel_->setString(
                    Utility::getWordWithFile(kWords, "chance") +
                    std::to_string(forge::changeArr[static_cast<std::size_t>(currentEquipment_->upgradeLevel)]) + "%");
                // Ends the one second fade out RunEffects started, about halfway through by now,
                // and restores full opacity before the blink.
                chanceLabel_->stopAllActions();
                chanceLabel_->setOpacity(255);
                chanceLabel_->runAction(blinkTwice());
            }
            // Counts attempts, failed ones included.
            game->addReforgeTimes(1);
            break;
        case forge::kReset:
        case forge::kBless:
            // DrawInfo draws both sides, so the old left panel goes first or two would lie over
            // each other.
            if (engine::Node* beforePanel = getChildByTag(kBeforePanelTag)) beforePanel->removeFromParent(true);
            DrawInfo(before_, after_, currentEquipment_->quality);
            if (mode_ == forge::kReset) {
                game->addResetTimes(1);
            } else {
                game->addBlessBuy(1);
            }
            break;
        default: return;
    }
    blinkAfterPanel();
}

// forgeOver has to follow in each case, or effectRunning_ would stay set. A missing panel calls it
// directly, and a failure picture or an empty panel blinks as a whole. A text panel blinks child
// by child, with the call hung on the first child alone so that it runs once.
void MapForgeLayer::blinkAfterPanel() {
    engine::Node* after = getChildByTag(kAfterPanelTag);
    if (!after) {
        forgeOver();
        return;
    }
    const bool failed = mode_ == forge::kReinforce && !reinforceSucceeded_;
    if (failed || after->getChildren().empty()) {
        after->runAction(engine::Sequence::create(blinkTwice(), engine::CallFunction::create(this, &MapForgeLayer::forgeOver)));
        return;
    }
    bool first = true;
    for (engine::Node* child : after->getChildren()) {
        if (first) {
            child->runAction(engine::Sequence::create(blinkTwice(), engine::CallFunction::create(this, &MapForgeLayer::forgeOver)));
            first = false;
        } else {
            child->runAction(blinkTwice());
        }
    }
}

// Ends what ChangeLayer or DoSplit began: the flag falls and the continue label gets its bright
// colour back.
void MapForgeLayer::forgeOver() {
    effectRunning_ = false;
    if (auto* proceed = dynamic_cast<engine::LabelTTF*>(node("21,0,38,100"))) proceed->setColor({255, 248, 214});
}

// --- panels and texts ---

void MapForgeLayer::DrawReinforce(const PieceState& piece, int tag, int x) {
    const float fx = static_cast<float>(x);
    auto* panel = new RQLabelPanel(320, 0);
    const int size = iFontSize[20];
    panel->addEnter();
    panel->addLabelTTF(equipmentWord("upgradAtt"), size, kTextColour, 0, false);
    panel->addEnter();
    // A weapon at level 3 with a bonus of 15 gives "(3/10): " followed by the ATK word and "+15";
    // level 0 leaves the bonus out.
    std::string line = "(" + std::to_string(piece.upgradeLevel) + "/10): ";
    if (piece.upgradeLevel > 0) {
        line += equipmentWord(piece.equipmentType == 0 ? "ATK" : "HP") + "+" + std::to_string(piece.upgradeBonus);
    }
    panel->addLabelTTFWithTag(line, size, kTextColour, 0, 0, false);
    // x is 0 for the left panel and 470 for the right, which gives 160 and 630, the same columns
    // DrawInfo uses.
    panel->setPositionInPixels({offset_.x + fx + 160, 2 * offset_.y / 3 + 435});
    addChild(panel, 100, tag);
    if (chanceLabel_) chanceLabel_->setVisible(true);
}

void MapForgeLayer::DrawInfo(const std::vector<AttributeValue>& before, const std::vector<AttributeValue>& after,
                             int count) {
    const int size = iFontSize[20];
    const float y = 2 * offset_.y / 3 + 455;
    auto draw = [&](const std::vector<AttributeValue>& values, float x, int tag) {
        auto* panel = new RQLabelPanel(320, 0);
        // The count, which callers take from the quality, caps the lines: 3 with five stored
        // values draws the first three, and a shorter list just ends early.
        for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i) {
            const AttributeValue& value = values[static_cast<std::size_t>(i)];
            if (i > 0) panel->addEnter();
            panel->addLabelTTF(kindName(value.type) + " +" + attributeNumber(value.type, value.value), size, kTextColour, 0,
                               false);
            panel->addLabelTTF("(+" + attributeNumber(value.type, value.max) + " " + equipmentWord("MAX") + ")", size,
                               {252, 0, 0}, 0, false);
        }
        panel->setPositionInPixels({x, y});
        addChild(panel, 100, tag);
    };
    draw(before, offset_.x + 160, kBeforePanelTag);
    draw(after, offset_.x + 630, kAfterPanelTag);
}

void MapForgeLayer::DrawText(const char* key) {
    const std::string word = Utility::getWordWithFile(kWords, key);
    int titleSize = custom_font_size[11];
    int buttonSize = custom_font_size[4];
    if (mode_ == forge::kSplit && iLanguage == 2) titleSize = buttonSize = smallFontSize;
    if (mode_ == forge::kSplit && iLanguage == 5) titleSize = buttonSize = iFontSize[24];
    if (engine::Node* title = node("21,0,37")) {
        if (engine::LabelTTF* label = engine::LabelTTF::create(word, "Georgia-BoldItalic", static_cast<float>(titleSize))) {
            label->setColor({255, 162, 0});
            label->setPositionInPixels({88, 25});
            title->addChild(label, 1, kPanelLabelTag);
        }
    }
    engine::Node* proceed = node("21,0,38");
    if (!proceed) return;
    if (engine::LabelTTF* label = engine::LabelTTF::create(word, sFontButton, static_cast<float>(buttonSize))) {
        label->setPositionInPixels({96, 48});
        proceed->addChild(label, 1, kPanelLabelTag);
    }
    // The level is read after the change, so a piece that has just gone from 9 to 10 loses the
    // button at once. Bless offers no repeat, and handleContinue has no case for it.
    const bool hidden = mode_ == forge::kBless ||
                        (mode_ == forge::kReinforce && currentEquipment_ && currentEquipment_->upgradeLevel > 9);
    proceed->setVisible(!hidden);
}

void MapForgeLayer::handleContinue() {
    switch (mode_) {
        case forge::kReinforce:
            // Level 9 still allows one more attempt, matching the test that hides the button in
            // DrawText.
            if (currentEquipment_ && currentEquipment_->upgradeLevel <= 9) {
                handleReinforce(!paidWithDiamonds_);
            } else {
                showOneButtonBox("hadToTop", true);
            }
            break;
        case forge::kReset: handleReset(!paidWithDiamonds_); break;
        case forge::kSplit:
            if (splitDone_) {
                handleBackToMain();
                break;
            }
            // DoSplit adds to these sums rather than setting them, so they start from zero here.
            splitYield1_ = splitYield2_ = 0;
            CreateDesDialog("splitTitle", "splitCommit", 0, &MapForgeLayer::DoSplit);
            break;
        default: break;
    }
}
