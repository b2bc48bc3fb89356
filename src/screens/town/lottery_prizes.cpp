// The lottery's draws, the fill of the cards not chosen, the card faces and the prize.
#include "engine/base/log.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/board/chess_board.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_words.h"
#include "src/core/links/board_links.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_words.h"
#include "src/model/equipment.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/screens/town/lottery_rules.h"
#include "src/screens/town/lottery_sys_layer.h"

namespace {

// These are limits for refusing, not for clamping: 5000 gold is paid in full, while 5001 makes
// handleGetItem return with nothing given.
constexpr int kMaxGoldPrize = 5000;
constexpr int kMaxDiamondPrize = 30;
constexpr engine::Color3B kCardTextColour{53, 22, 0};  // dark brown, readable on the card face
// Indexed by tool number minus one, so the order must follow the tool numbers: tool 1 reads
// "controlDice".
const char* const kToolWords[] = {"controlDice", "weapon_stone", "def_stone", "att_reset_stone", "skill_reset_stone",
                                  "refresh_card", "mercenary_card", "diamond", "coin"};
// Indexed by equipment quality 0 to 5 and put in front of the piece's name in the log line.
const char* const kQualityColours[] = {"#FFF1D2", "#05DC00", "#05DC00", "#107ABA", "#B75AFF", "#F36D00"};

std::string boxReward() { return Utility::getWordWithFile("box_reward"); }

void log(const std::string& line) { boardLinks().addChessBoardLog(line, true); }

// For these two types the prize is the piece in pieces_, and the number in values_ merely marks
// the card as filled.
bool isBox(int type) { return type == 5 || type == 6; }

}  // namespace

// --- draws ---

RQEquipment* LotterySysLayer::createRandomEquip(int quality, int card) {
    // The -1 is passed on when mapLevel_ is off, and equipmentLevelOfMap returns the same value
    // for a map below 1.
    int level = -1;
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (mapLevel_) level = lottery::equipmentLevelOfMap(data->getMaxLevel(ChessBoard::readCurMapLevel()));
    // The card's slot keeps the piece alive and the returned pointer is borrowed from it. Drawing
    // again for the same card replaces the piece, so an earlier pointer must not be kept.
    pieces_[static_cast<std::size_t>(card)] = engine::adopt(data->createEquipmentWith(quality, level, -1));
    return pieces_[static_cast<std::size_t>(card)].get();
}

// Fills one card. A box card stores its own index, which is enough to differ from the empty mark
// -1; other types store the prize value of a weighted draw. An empty entry list yields 0, which
// also counts as filled.
void LotterySysLayer::drawCard(int card) {
    auto& value = values_[static_cast<std::size_t>(card)];
    if (isBox(type_)) {
        createRandomEquip(type_ == 5 ? lottery::smallBoxQuality() : lottery::bigBoxQuality(), card);
        value = card;
        return;
    }
    value = lottery::drawWeighted(entries_);
}

void LotterySysLayer::openChooseItem(int card) {
    // Types missing from this list, such as 2, leave the cards untouched and show nothing.
    static const int kDrawnTypes[] = {0, 1, 3, 4, 5, 6, 7};
    if (std::find(std::begin(kDrawnTypes), std::end(kDrawnTypes), type_) == std::end(kDrawnTypes)) return;
    // The chosen card is drawn before the others, so its chances come from drawCard alone; the
    // planted prizes of fillMoney and fillBox go to cards that are still empty. A card that
    // already has a value keeps it.
    if (values_[static_cast<std::size_t>(card)] == -1) {
        drawCard(card);
        showChooseItem(card);
    }
    fillOtherCards();
    showAllItem();
}

// Gives a value to the cards still at -1. Once none is left it returns early, so a repeated call
// changes nothing.
void LotterySysLayer::fillOtherCards() {
    if (std::find(values_.begin(), values_.end(), -1) == values_.end()) return;
    switch (type_) {
        case 0: fillMoney(); break;
        case 5: fillBox(3, 2); break;
        case 6: fillBox(4, 3); break;
        default:
            for (int card = 0; card < lottery::kCardCount; ++card)
                if (values_[static_cast<std::size_t>(card)] == -1) drawCard(card);
            break;
    }
}

// Plants one attractive sum among the cards not chosen: a roll of 1 to 3 places 1000, 4 to 8
// places 500, and 9 or 10 places nothing. The remaining cards are then drawn from the ordinary
// entries, which may add further sums.
void LotterySysLayer::fillMoney() {
    const int roll = GameTools::getIntRandom(1, 10);
    if (roll <= 8) {
        const int card = lottery::randomEmptyCard(values_);
        if (card >= 0) values_[static_cast<std::size_t>(card)] = roll <= 3 ? 1000 : 500;
    }
    for (int card = 0; card < lottery::kCardCount; ++card)
        if (values_[static_cast<std::size_t>(card)] == -1) drawCard(card);
}

// Tops up the high quality pieces to a rolled target and fills the rest with the plain quality.
// The chosen piece counts towards the target: if it is already of top quality, a target of 1
// plants no other, and a target of 2 plants one.
void LotterySysLayer::fillBox(int topQuality, int plainQuality) {
    int top = 0, empty = 0;
    for (int card = 0; card < lottery::kCardCount; ++card) {
        if (values_[static_cast<std::size_t>(card)] == -1) {
            ++empty;
        } else if (pieces_[static_cast<std::size_t>(card)] && pieces_[static_cast<std::size_t>(card)]->quality == topQuality) {
            ++top;
        }
    }
    // The target is a total for the table, not a number to add. A target of 0 plants nothing but
    // leaves a top piece that was already drawn.
    const int target = lottery::boxTopTarget(empty, top);
    for (int onTable = top; onTable < target; ++onTable) {
        const int card = lottery::randomEmptyCard(values_);
        if (card < 0) break;
        createRandomEquip(topQuality, card);
        // The slot must be marked here, or randomEmptyCard could hand out the same card again and
        // its piece would be replaced.
        values_[static_cast<std::size_t>(card)] = card;
    }
    for (int card = 0; card < lottery::kCardCount; ++card) {
        if (values_[static_cast<std::size_t>(card)] != -1) continue;
        createRandomEquip(plainQuality, card);
        values_[static_cast<std::size_t>(card)] = card;
    }
}

// --- faces ---

void LotterySysLayer::createItem(engine::Node* face, int card) {
    // Tied to the chosen card, so that revealing the other faces does not repeat the sound.
    if (card == chosen_) GameTools::playSysSoundEffect("box_open.mp3");
    const engine::Size size = face->getContentSizeInPixels();
    const float w = size.width, h = size.height;
    const int value = values_[static_cast<std::size_t>(card)];
    // Accepts a null node, so a picture that could not be created leaves that part of the face
    // blank instead of stopping the reveal.
    auto put = [face](engine::Node* node, engine::Point at) {
        if (!node) return;
        node->setPositionInPixels(at);
        face->addChild(node, 100);
    };
    switch (type_) {
        case 0:
        case 1: {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(type_ == 0 ? "gold_shine_1" : "dia_ani1");
            // Falls back to a picture file when the sprite frame is not available.
            if (!icon) icon = engine::Sprite::create(type_ == 0 ? "UIImages/equipIcon/itemIcon9.png"
                                                                : "UIImages/equipIcon/itemIcon8.png");
            engine::Sprite* withNumber = GameTools::createImageWithNum(icon, value, 2);
            // The gold's figure shrinks with its coin.
            if (withNumber && type_ == 0) withNumber->setScale(0.8f);
            // The number's own gold would vanish on the pale card face.
            if (auto* number = withNumber ? dynamic_cast<engine::LabelTTF*>(withNumber->getChildByTag(0)) : nullptr) {
                number->setColor(kCardTextColour);
            }
            put(withNumber, {w / 2, h / 2 - (type_ == 0 ? 15.0f : 10.0f)});
            break;
        }
        case 3: {
            auto& profession = professions_[static_cast<std::size_t>(card)];
            auto& sex = sexes_[static_cast<std::size_t>(card)];
            // Profession and sex are rolled while the face is built and kept per card, because
            // handleGetItem creates the mercenary from them. The chosen card's face must therefore
            // be built before the prize is given, and building it again would roll a different
            // person.
            profession = GameTools::getIntRandom(0, 6);
            sex = GameTools::getIntRandom(0, 1);
            // Portraits go in pairs, one for each sex: profession 3 with sex 1 gives 7, and the
            // whole range is 0 to 13.
            engine::Sprite* head = Utility::spriteWithSpriteFile(name_families::kPortrait.where,
                                                                 name_families::kPortrait.name(sex + 2 * profession));
            // An empty sprite stands in for a missing portrait, so the rank picture still has a
            // parent.
            if (!head) head = engine::Sprite::create();
            const std::string rankPicture = mercenaryRankPicture(value);
            engine::Sprite* stars = rankPicture.empty() ? nullptr : engine::Sprite::create(rankPicture);
            if (stars != nullptr) {
                stars->setPositionInPixels({0, 80});
                head->addChild(stars);
            }
            head->setScale(0.8f);
            put(head, {w / 2, h / 2});
            break;
        }
        case 4:
            // A tool the prize refuses has no icon either; asking for one would tell the player the data is damaged.
            if (value >= lottery::kFirstTool && value <= lottery::kLastTool) {
                put(engine::Sprite::create(name_families::kItemIcon.name(value)), {w / 2, h / 2});
            }
            break;
        case 5:
        case 6: {
            RQEquipment* piece = pieces_[static_cast<std::size_t>(card)].get();
            engine::Sprite* icon = piece ? piece->getIconSprite() : nullptr;
            if (!icon) break;
            icon->setScale(0.8f);
            put(icon, {w / 2, h / 2 + 10});
            // The level tag hangs below the icon on the card's face, which holds it.
            if (engine::LabelTTF* level = engine::LabelTTF::create("Lv." + std::to_string(piece->level), sFontButton,
                                                                   static_cast<float>(iFontSize[28]))) {
                level->setColor(kCardTextColour);
                level->setAnchorPoint({0.5f, 1});
                level->setScale(icon->getScale());
                // The label is anchored at its top, so this is the icon's lower edge. An icon 100
                // high at scale 0.8 reaches 40 below its centre, which puts the tag's top at h / 2
                // - 30.
                put(level, {w / 2, h / 2 + 10 - icon->getContentSizeInPixels().height * icon->getScale() / 2});
            }
            break;
        }
        case 7: {
            // Here the card's value is the kind of boost, and its amount is rolled as the face is
            // built. Storing it makes getLotteryAtt apply the same figure the player reads on the
            // card.
            const int amount = lottery::drawBoostAmount(value);
            boostAmounts_[static_cast<std::size_t>(card)] = amount;
            if (engine::LabelTTF* label = engine::LabelTTF::create(lottery::boostText(value, amount), sFontButton,
                                                                   static_cast<float>(iFontSize[28]), {200, 0},
                                                                   engine::TextAlignment::Center)) {
                label->setColor(kCardTextColour);
                put(label, {w / 2, h / 2 - 10});
            }
            break;
        }
        default: break;
    }
}

// --- the prize ---

void LotterySysLayer::getChoosedItem() {
    // Holds the layer until this method returns, so removing the lottery UI cannot destroy it
    // while the method is still running.
    engine::RefPtr<LotterySysLayer> keepAlive(this);
    RQUserDefault::SaveCounter batch;
    handleGetItem();
    if (type_ != 7) {
        removeLotteryUI();
        return;
    }
    // A boost leaves the page open for the start and reset buttons that getLotteryAtt enables.
    // Removing the touch areas of the cards keeps a second prize from being taken; the chosen card
    // stays visible but disabled, and the others are hidden.
    for (int card = 0; card < lottery::kCardCount; ++card) {
        Utility::removeTouchRect(kFirstCardTouchTag + card, touchRects_);
        auto* button = dynamic_cast<engine::Sprite*>(cardNode(card, 0));
        if (!button) continue;
        if (card == chosen_) {
            GameTools::setButtonIsEnable(button, dynamic_cast<engine::LabelTTF*>(button->getChildByTag(card)), false);
        } else {
            button->setVisible(false);
        }
    }
}

// Gives the prize of the chosen card according to the type. A refused value, a missing hero or a
// missing piece returns before anything is added or logged, yet getChoosedItem carries on and
// closes the lottery all the same.
void LotterySysLayer::handleGetItem() {
    if (chosen_ < 0 || chosen_ >= lottery::kCardCount) return;
    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    const int value = values_[static_cast<std::size_t>(chosen_)];
    switch (type_) {
        case 0:
            if (value > kMaxGoldPrize) return;
            data->addGoldNum(value);
            GameTools::refreshMoney(fatherNode_);
            log(boxReward() + "#FF0000" + Utility::getWordWithFile("customWord.plist", "gold") + "+" + std::to_string(value));
            GameTools::playSysSoundEffect("get_gold.mp3");
            break;
        case 1:
            if (value > kMaxDiamondPrize) return;
            data->addDiaNum(value);
            log(boxReward() + "#FF0000" + Utility::getWordWithFile("customWord.plist", "diamond") + "+" +
                std::to_string(value));
            GameTools::refreshMoney(fatherNode_);
            GameTools::playSysSoundEffect("get_dia.mp3");
            break;
        case 3: {
            if (!hero) return;
            // The card's value serves as the mercenary's rank, as it did for the stars on the
            // face, and the level is taken from the hero.
            RQHero* mercenary = data->creatMercenaryWith(hero->getLevel(), false, value,
                                                         professions_[static_cast<std::size_t>(chosen_)],
                                                         sexes_[static_cast<std::size_t>(chosen_)]);
            if (!mercenary) return;
            hero->addMercenary(mercenary);
            log("#FF0000" + mercenary->getRoleName() + "#EDD488 " + Utility::getWordWithFile("mercenary_reward"));
            // Gives up the reference held here once the hero has been handed the mercenary. The
            // name is read for the log before this, and the pointer should not be relied on
            // afterwards.
            mercenary->release();
            GameTools::playSysSoundEffect("get_mercenary.mp3");
            break;
        }
        case 4:
            // Tools 8 and 9 name no item of the hero's list; an entry list from a data file could hold them.
            if (!hero) return;
            if (value < lottery::kFirstTool || value > lottery::kLastTool) {
                engine::log("lottery tool %d is outside the items 1 to %d; nothing given", value, lottery::kLastTool);
                return;
            }
            // Tools count from 1 and the hero's items from 0, so tool 1 adds one of item 0.
            hero->addItem(value - 1, 1);
            log(boxReward() + "#FF0000" + Utility::getWordWithFile("ToolsWord.plist", kToolWords[value - 1]));
            GameTools::playSysSoundEffect("get_tool.mp3");
            break;
        case 5:
        case 6: {
            RQEquipment* piece = pieces_[static_cast<std::size_t>(chosen_)].get();
            if (!piece || !hero) return;
            hero->addEquipToStorage(piece, -1);
            // Keeps the index inside the six colours; a quality of 7 would be logged in the last
            // one.
            const int quality = std::clamp(piece->quality, 0, 5);
            log(boxReward() + kQualityColours[quality] + piece->name);
            // Indexed by equipment type. Type 3 has no sound, and the check below skips it as well
            // as types outside 0 to 5.
            static const char* const kSlotSounds[] = {"get_weapon.mp3", "get_clothes.mp3", "get_clothes.mp3", nullptr,
                                                      "get_clothes.mp3", "get_ring.mp3"};
            if (piece->equipmentType >= 0 && piece->equipmentType <= 5 && kSlotSounds[piece->equipmentType]) {
                GameTools::playSysSoundEffect(kSlotSounds[piece->equipmentType]);
            }
            break;
        }
        case 7:
            getLotteryAtt();
            break;
        default: break;
    }
}

void LotterySysLayer::getLotteryAtt() {
    const int kind = values_[static_cast<std::size_t>(chosen_)];
    const int amount = boostAmounts_[static_cast<std::size_t>(chosen_)];
    // A negative stored amount is passed as 0. For kind 1 that still adds 1 attack, because
    // applyBoost uses 1 as its minimum.
    lottery::applyBoost(RQDataBase::sharedDataBase()->getHero(), kind, amount < 0 ? 0 : amount);
    // Start and reset open up after the boost has been applied; the flags are set even if a button
    // does not exist.
    resetEnabled_ = startEnabled_ = true;
    for (engine::Sprite* button : {resetButton_, startButton_}) {
        if (button) GameTools::setButtonIsEnable(button, dynamic_cast<engine::LabelTTF*>(button->getChildByTag(0)), true);
    }
}
