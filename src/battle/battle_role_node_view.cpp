/*
 * Builds and repaints one side of the battle screen on the root node of its battle role. The
 * constructor runs the side's layout first, then looks up the nodes it made by tag and hangs
 * portraits, icons, bars and labels on them. The pointers found are kept and shared with the
 * animation methods, and may be null when the layout lacks a node. When another team member steps
 * in, viewReset records the values of that moment and queues a call in the action manager's
 * current step; playViewReset repaints from that record when the step plays.
 */
#include "src/battle/battle_role_node_view.h"

#include <utility>

#include "engine/actions/call_actions.h"
#include "engine/director/director.h"
#include "engine/resources/texture.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_atlas.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "src/battle/battle_layer.h"
#include "src/battle/rq_battle_role.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/image_tools.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/utility_words.h"
#include "src/model/enemy.h"
#include "src/model/equipment.h"
#include "src/model/role.h"
#include "src/model/skill.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_action_script.h"
#include "src/presentation/rq_particle_cache.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/map_tower_layer.h"

namespace {

constexpr engine::Color3B kValueColour{255, 239, 189};
constexpr int kRoleHeadSprites = 4;
constexpr int kSkillIcons = 6;

// Returns the part after the last slash, so "a/b/7.png" gives "7.png"; a name without a slash
// comes back whole, which lets it be applied twice.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A full bar is 99.99, and 50 of 200 gives 24.9975. The product is formed in double, so large
// values cannot overflow int, and a maximum of 0 gives an empty bar instead of a division by zero.
float barPercent(int value, int maximum) {
    return maximum == 0 ? 0.0f : static_cast<float>(static_cast<double>(value) * 99.99 / maximum);
}

void setPixels(engine::Node* node, float x, float y) { node->setPositionInPixels({x, y}); }

// A texture swap that shows the whole new picture; a picture that cannot be loaded keeps the old.
void showWholeTexture(engine::Sprite* sprite, engine::Texture2D* texture) {
    if (!sprite || !texture) return;
    sprite->setTexture(texture);
    // The rectangle is taken from the new texture, converted to points, since the previous picture
    // may have had another size.
    const engine::Size pixels = texture->getContentSizeInPixels();
    sprite->setTextureRect(GameTools::RQ_RECT_PIXELS_TO_POINTS({0, 0, pixels.width, pixels.height}));
}

void showWholeTexture(engine::Sprite* sprite, const std::string& file) {
    showWholeTexture(sprite, engine::TextureCache::getInstance().addImage(file));
}

// Falls back to an empty sprite when the picture cannot be loaded, so callers can place and add
// the result without a null check.
engine::Sprite* spriteAt(const std::string& file, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) sprite = engine::Sprite::create();
    setPixels(sprite, x, y);
    return sprite;
}

// One line of the attribute panel: the word's key, which of the two columns it stands in, and its
// height in pixels.
struct AttributeRow {
    const char* key;
    bool right;
    float y;
};
// The order must match the cases of attributeValue, because a row is known by its index alone: row
// 3 is "brk" here and getBreakDef there.
constexpr AttributeRow kAttributeRows[8] = {{"atk", false, 195}, {"spd", true, 195}, {"def", false, 152},
                                            {"brk", true, 152},  {"avd", false, 109}, {"hit", true, 109},
                                            {"crt", false, 66},  {"sta", true, 66}};

// Attack is shown as a range such as "12-18", the others as one number. The default case serves
// row 7.
std::string attributeValue(RQRole& role, int row) {
    switch (row) {
        case 0: return std::to_string(role.getMinAttack()) + "-" + std::to_string(role.getMaxAttack());
        case 1: return std::to_string(role.getSpeed());
        case 2: return std::to_string(role.getDefend());
        case 3: return std::to_string(role.getBreakDef());
        case 4: return std::to_string(role.getDodge());
        case 5: return std::to_string(role.getHit());
        case 6: return std::to_string(role.getCritical());
        default: return std::to_string(role.getToughness());
    }
}

// A fighter that is not an RQEnemy gives 0, the value for which placeMonsterBadge hides the badge.
int monsterTypeOf(RQRole& role) {
    auto* enemy = dynamic_cast<RQEnemy*>(&role);
    return enemy ? enemy->getMonstertype() : 0;
}

}  // namespace

// Holds HP and SP as plain numbers taken at recording time, because the simulation goes on
// changing the role before the step is played.
RQRoleAniData::RQRoleAniData(RQRole* fighter, std::vector<std::string> pictureNames, int place, int hpValue,
                             int spValue)
    : role(fighter), names(std::move(pictureNames)), index(place), hp(hpValue), sp(spValue) {}

// The result is autoreleased, so a caller that needs it later must hold a reference, as viewReset
// does.
RQRoleAniData* RQRoleAniData::create(RQRole* role, std::vector<std::string> names, int index, int hp, int sp) {
    auto* data = new RQRoleAniData(role, std::move(names), index, hp, sp);
    data->autorelease();
    return data;
}

// Builds nothing when the role has no root node or no fighter, since initView uses both unchecked.
BattleRoleNodeView::BattleRoleNodeView(RQBattleRole& role) : role_(role), side_(role.side), root_(role.getRootNode()) {
    if (root_ && role_.role) initView();
}

// Turns an entry into the side's own node: "hpBar" on side 1 is looked up as "battleRole1_hpBar".
// A name the script cache does not know gives null before a tag is asked for.
engine::Node* BattleRoleNodeView::layoutNode(const std::string& entry) const {
    const std::string name = "battleRole" + std::to_string(side_) + "_" + entry;
    RQActionScriptCache* cache = RQActionScriptCache::sharedActionScriptCache();
    if (!cache->getActionScriptByName(name)) return nullptr;
    return root_->getChildByTag(cache->getActionScriptTagByName(name));
}

// The order matters: the layout runs first because layoutNode searches for what it creates, and
// the name label comes before the monster badge, which is placed by the name's width.
void BattleRoleNodeView::initView() {
    RQRole& fighter = *role_.role;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    halfWidth_ = window.width / 2;
    windowHeight_ = window.height;

    if (RQActionAni* layout = RQParticleCache::getActionAni(name_families::kBattleRoleLayout.name(side_))) {
        layout->runAnimationBy(root_);
    }

    roleHead_ = layoutNode("roleHead");
    if (roleHead_) {
        // Stacks copies of the portrait under tags 0 to 3 and shows only tag 0. playViewReset
        // changes the texture of all of them.
        for (int tag = 0; tag < kRoleHeadSprites; ++tag) {
            engine::Sprite* head = spriteAt(fighter.getImagePath(), 340, 137);
            head->setVisible(tag == 0);
            roleHead_->addChild(head, 0, tag);
        }
    }
    addFloorBadge();

    skillImages_ = layoutNode("skillImages");
    fillSkillIcons(fighter, true);

    listValues_ = layoutNode("listValues");
    skillPlay_ = layoutNode("skillPlay");
    effectPlay_ = layoutNode("effectPlay");
    // The cast gives null for a missing node as well as for one of another type, and the bar's
    // later uses check for null.
    hpBar_ = dynamic_cast<engine::ProgressTimer*>(layoutNode("hpBar"));
    spBar_ = dynamic_cast<engine::ProgressTimer*>(layoutNode("spBar"));
    buffSprites_ = layoutNode("buffSprites");
    if (buffSprites_) {
        // These empty sprites are the places buffSlot finds by tag, so they must stay for the life
        // of the view; only their children come and go.
        for (int slot = 0; slot < kBuffSlots; ++slot) buffSprites_->addChild(engine::Sprite::create(), 0, slot);
    }

    background_ = dynamic_cast<engine::Sprite*>(layoutNode("ditu"));
    showWholeTexture(background_, name_families::kBattleBackground.name(role_.getBackgroundNumber()));

    information_ = GameTools::createWord("", sFontNormal, iFontSize[24], {69, 183, 216});
    setPixels(information_, 480, 580);
    root_->addChild(information_, 3000, kInformationTag);

    // The speed button serves the whole battle, so only side 0 makes it.
    if (side_ == 0) {
        engine::Sprite* speed = engine::Sprite::create("UIImages/speedup.png");
        if (!speed) speed = engine::Sprite::create();
        if (iPlatfrom == 0) {
            speed->setAnchorPoint({1, 1});
            setPixels(speed, window.width - 284, window.height);
        } else {
            // The button is a child of the root node, so the root's own offset is taken off to
            // place it 50 pixels from the window's right edge and 35 above the bottom.
            const engine::Point offset = root_->getPositionInPixels();
            setPixels(speed, window.width - offset.x - 50, 35 - offset.y);
        }
        root_->addChild(speed, 5001, kSpeedButtonTag);
    }

    nameLabel_ = GameTools::createWord(fighter.getRoleName(), sFontNormal, iFontSize[14],
                                       side_ == 0 ? engine::Color3B{135, 220, 255} : engine::Color3B{255, 192, 81});
    setPixels(nameLabel_, side_ == 0 ? 157 : 803, 530);
    root_->addChild(nameLabel_, 13, engine::Node::kNoTag);

    if (side_ == 1) {
        monsterBadge_ = spriteAt("battleSceneImage/monsterType1.png", 0, 530);
        // Anchored at its right edge, so the x set by placeMonsterBadge is where the badge ends
        // and a wider picture grows away from the name.
        monsterBadge_->setAnchorPoint({1, 0.5f});
        root_->addChild(monsterBadge_, 13, engine::Node::kNoTag);
        placeMonsterBadge(fighter);
    }

    // The picture holds two 32 by 20 icons, one above the other; side 0 cuts out the rectangle at
    // y 20, side 1 the one at y 0.
    engine::Sprite* levelIcon = engine::Sprite::create(
        "battleSceneImage/level.png",
        GameTools::RQ_RECT_PIXELS_TO_POINTS({0, static_cast<float>(20 - 20 * side_), 32, 20}));
    if (levelIcon) {
        setPixels(levelIcon, side_ == 0 ? 300 : 630, 530);
        root_->addChild(levelIcon, 13, engine::Node::kNoTag);
    }
    placeLevelNumber(fighter);

    for (int n = 0; n < 6; ++n) equip_[static_cast<std::size_t>(n)] = layoutNode("equip" + std::to_string(n));
    fillEquipment(fighter);

    for (int k = 1; k <= 2; ++k) {
        engine::Node* frame = layoutNode("kuangdhead" + std::to_string(k));
        // Stored even when null, so that frame k stays at index k - 1 for setWaitRole.
        waitFrames_[static_cast<std::size_t>(k - 1)] = frame;
        if (!frame) continue;
        engine::Sprite* head = spriteAt(std::string("skill/headImages/") + "icon/iconwenhao.png", 0, 0);
        head->setAnchorPoint({0, 0});
        // Tag 0 is how setWaitRole finds the head again to swap its picture.
        frame->addChild(head, 0, 0);
        frame->setVisible(false);
    }

    buildAttributePanel(fighter);
    buildNumbers(fighter);
}

// Adds the floor number in tower battles (return scene 3), and only when the layout has the holder
// node.
void BattleRoleNodeView::addFloorBadge() {
    if (BattleLayer::getIntRetrunScene() != 3) return;
    engine::Node* holder = root_->getChildByTag(kFloorHolderTag);
    if (!holder) return;
    engine::Sprite* floor = engine::Sprite::create("UIImages/floor.png");
    if (!floor) return;
    const engine::Size holderSize = holder->getContentSizeInPixels();
    setPixels(floor, holderSize.width / 2, holderSize.height / 2);
    holder->addChild(floor);
    int number = RQDataBase::sharedDataBase()->getTowerCurFloor();
    // The stored floor is raised by one for the floor being fought: a stored 7 shows 8. While a
    // video is played with the fight result set, the stored number is shown as it is.
    if (!(BattleLayer::getIsPlayVideo() && MapTowerLayer::getFightResult())) ++number;
    const int cellWidth = static_cast<int>(GameTools::RQ_NUM_PIXELS_TO_POINTS(18));
    const int cellHeight = static_cast<int>(GameTools::RQ_NUM_PIXELS_TO_POINTS(28));
    if (engine::LabelAtlas* label =
            engine::LabelAtlas::create(std::to_string(number), "UIImages/floor_num.png", cellWidth, cellHeight, '0')) {
        label->setAnchorPoint({0.5f, 0.5f});
        const engine::Size floorSize = floor->getContentSizeInPixels();
        setPixels(label, floorSize.width / 2, floorSize.height / 2 - 10);
        floor->addChild(label);
    }
}

// A negative scale on the parent mirrors its children, so the icons get -1 to cancel it and read
// the right way round.
float BattleRoleNodeView::skillIconScaleX() const { return skillImages_ && skillImages_->getScaleX() < 0 ? -1.0f : 1.0f; }

// Fills the icons in two ways: at the start from the battle role's skills, with icon k showing
// skill k, and at a member change from the fighter's own slots. Playback follows the simulation,
// so by then role_ may already hold a later member.
void BattleRoleNodeView::fillSkillIcons(RQRole& fighter, bool atInit) {
    if (!skillImages_) return;
    auto iconSlot = [&](int slot) -> engine::Sprite* {
        auto* icon = dynamic_cast<engine::Sprite*>(skillImages_->getChildByTag(slot));
        if (!icon) {
            // Two columns and three rows: slot 3 is at x 154 and y 193 - 71 = 122. An icon is made
            // on first use and found by its tag afterwards.
            icon = spriteAt("skill/icon/skill/skillIcon1.png", slot % 2 == 0 ? 83 : 154, 193 - 71 * (slot / 2));
            icon->setScaleX(skillIconScaleX());
            skillImages_->addChild(icon, 0, slot);
        }
        return icon;
    };
    auto decorate = [&](engine::Sprite* icon, bool gift, bool mastered, float starScale) {
        // Clears the marks of the previous skill first, or they would pile up with each member
        // change. The shine then goes behind the icon and the star in front of it.
        icon->removeAllChildren(true);
        if (gift) {
            engine::Sprite* shine = spriteAt("skill/icon/skill/shine.png", 32, 32);
            icon->addChild(shine, -1, 0);
        }
        if (mastered) {
            engine::Sprite* star = spriteAt("skill/icon/skill/star.png", 32, 32);
            star->setAnchorPoint({0, 0});
            star->setScale(starScale);
            icon->addChild(star, 1, 1);
        }
    };
    if (atInit) {
        const auto& skills = role_.getSkills();
        for (int slot = 0; slot < kSkillIcons; ++slot) {
            engine::Sprite* icon = iconSlot(slot);
            if (slot < static_cast<int>(skills.size())) {
                const RQSkill& skill = *skills[static_cast<std::size_t>(slot)];
                showWholeTexture(icon, name_families::kSkillIcon.name(skill.id));
                decorate(icon, skill.gift, skill.mastered, 0.5f);
                icon->setVisible(true);
            } else {
                showWholeTexture(icon, "skill/icon/skill/skillIcon1.png");
                icon->setVisible(false);
            }
        }
        return;
    }
    // A member change: the icons close up over the empty slots.
    int next = 0;
    const std::array<int, 6> slots = fighter.getSkillTypeList();
    for (int slot = 0; slot < kSkillIcons; ++slot) {
        // Hiding here cannot undo an icon already filled, because next is never ahead of slot.
        // With slots 4, -1, 9 and the rest -1, skill 4 goes to icon 0, skill 9 to icon 1, and icon
        // 2 stays hidden.
        iconSlot(slot)->setVisible(false);
        const int id = slots[static_cast<std::size_t>(slot)];
        if (id == -1) continue;
        engine::Sprite* icon = iconSlot(next++);
        showWholeTexture(icon, name_families::kSkillIcon.name(id));
        icon->setVisible(true);
        decorate(icon, fighter.isGift(id), fighter.isMaster(id), 1.0f);
    }
}

// Puts piece n into slot n. When the enemy's equipment is hidden, side 1 shows the lock picture in
// its slots instead. Icons are added without removing old ones, so a repaint must empty the slots
// first, as playViewReset does.
void BattleRoleNodeView::fillEquipment(RQRole& fighter) {
    const bool locked = ishideEnemy && side_ == 1;
    const std::vector<RQEquipment*> pieces = locked ? std::vector<RQEquipment*>{} : fighter.getEquipmentList();
    for (std::size_t n = 0; n < equip_.size(); ++n) {
        engine::Node* slot = equip_[n];
        if (!slot) continue;
        if (locked) {
            showWholeTexture(dynamic_cast<engine::Sprite*>(slot), "UIImages/lockdown.png");
            continue;
        }
        // A list shorter than the slots, or a null entry in it, leaves the slot empty.
        if (n >= pieces.size() || !pieces[n]) continue;
        RQEquipment* piece = pieces[n];
        engine::Sprite* icon = piece->getIconSprite();
        if (!icon) continue;
        icon->setAnchorPoint({0, 0});
        slot->addChild(icon);
        // The cover and the "+n" text are added in either case and shown only for a level other
        // than 0.
        const bool upgraded = piece->upgradeLevel != 0;
        engine::Sprite* cover = spriteAt("UIImages/equipCover2.png", 55, 46);
        cover->setAnchorPoint({0.5f, 0});
        cover->setVisible(upgraded);
        icon->addChild(cover, 1, engine::Node::kNoTag);
        engine::LabelTTF* level = GameTools::createWord("+" + std::to_string(piece->upgradeLevel), sFontNormal,
                                                        iFontSize[16], {255, 192, 0});
        level->setAnchorPoint({0.5f, 0});
        setPixels(level, 55, 48);
        level->setVisible(upgraded);
        icon->addChild(level, 1, engine::Node::kNoTag);
    }
}

// Reads the width of the name label, so the new name must be set before this is called.
void BattleRoleNodeView::placeMonsterBadge(RQRole& fighter) {
    if (!monsterBadge_ || !nameLabel_) return;
    // The name stands at x 803. A name 100 pixels wide puts the badge's right edge at 801 - 50 =
    // 751, just left of where the name begins.
    setPixels(monsterBadge_, 801 - nameLabel_->getContentSizeInPixels().width / 2, 530);
    const int type = monsterTypeOf(fighter);
    monsterBadge_->setVisible(type != 0);
    if (type != 0) showWholeTexture(monsterBadge_, name_families::kMonsterBadge.name(type));
}

// The number is a node built from digit pictures, so a new level means a new node. The old one is
// removed first and the pointer is overwritten even with null, so it does not go on pointing at
// the removed node.
void BattleRoleNodeView::placeLevelNumber(RQRole& fighter) {
    if (levelNumber_) levelNumber_->removeFromParent(true);
    levelNumber_ =
        GameTools::getNumSprite(name_families::kBattleLevelDigits.name(side_), 20, 20, fighter.getLevel(), -7, 1);
    if (!levelNumber_) return;
    setPixels(levelNumber_, side_ == 0 ? 316 : 646, 520);
    root_->addChild(levelNumber_, 13, engine::Node::kNoTag);
}

// The word is anchored at its right edge and the value at its left on the same x, so each pair
// meets there whatever its length. Only the values are kept, as the words are the same for each
// fighter.
void BattleRoleNodeView::buildAttributePanel(RQRole& fighter) {
    const float left = side_ == 0 ? 254 : 582;
    const float right = side_ == 0 ? 394 : 722;
    for (int row = 0; row < 8; ++row) {
        const AttributeRow& place = kAttributeRows[row];
        const float x = place.right ? right : left;
        engine::LabelTTF* word = GameTools::createWord(Utility::getWordWithFile("customWord.plist", place.key) + ":",
                                                       sFontNormal, iFontSize[20], {189, 85, 0});
        word->setAnchorPoint({1, 0.5f});
        setPixels(word, x, place.y);
        root_->addChild(word, 13, engine::Node::kNoTag);
        engine::LabelTTF* value = GameTools::createWord(attributeValue(fighter, row), sFontNormal, iFontSize[20], kValueColour);
        value->setAnchorPoint({0, 0.5f});
        setPixels(value, x, place.y);
        root_->addChild(value, 13, engine::Node::kNoTag);
        attributeValues_[static_cast<std::size_t>(row)] = value;
    }
}

// The current value ends at x and the maximum, with its slash, begins there, so together they read
// "150/200".
void BattleRoleNodeView::buildNumbers(RQRole& fighter) {
    const float x = side_ == 0 ? 122 : 838;
    auto label = [&](const std::string& text, engine::Point anchor, float y, int tag) {
        engine::LabelTTF* made = GameTools::createWord(text, sFontNormal, iFontSize[16], kValueColour);
        made->setAnchorPoint(anchor);
        setPixels(made, x, y);
        root_->addChild(made, 13, tag);
        return made;
    };
    maxHpLabel_ = label("/" + std::to_string(fighter.getHp()), {0, 0.5f}, 505, engine::Node::kNoTag);
    // The current values carry tags because addBarChange finds them by tag during playback; the
    // maxima change only in playViewReset, through their pointers.
    hpLabel_ = label(std::to_string(role_.currentHp), {1, 0.5f}, 505, hpLabelTag(side_));
    maxSpLabel_ = label("/" + std::to_string(fighter.getSp()), {0, 0.5f}, 489, engine::Node::kNoTag);
    spLabel_ = label(std::to_string(role_.currentSp), {1, 0.5f}, 489, spLabelTag(side_));
    if (hpBar_) hpBar_->setPercentage(barPercent(role_.currentHp, fighter.getHp()));
    if (spBar_) spBar_->setPercentage(barPercent(role_.currentSp, fighter.getSp()));
}

void BattleRoleNodeView::fillAttributes(RQRole& fighter) {
    for (int row = 0; row < 8; ++row) {
        if (engine::LabelTTF* value = attributeValues_[static_cast<std::size_t>(row)]) {
            value->setString(attributeValue(fighter, row));
        }
    }
}

// Called while the simulation records. It changes nothing on screen but queues the repaint with
// this moment's HP and SP. Without a root node, or with an index outside the team, it does
// nothing.
void BattleRoleNodeView::viewReset(const std::vector<RQRole*>& team, int index, int hp, int sp) {
    if (!root_ || index < 0 || index >= static_cast<int>(team.size())) return;
    std::vector<std::string> names;
    // A null member still gets an empty name, so that positions in names stay equal to positions
    // in the team.
    for (RQRole* member : team) names.push_back(member ? fileNameOf(member->getImagePath()) : std::string());
    engine::RefPtr<RQRoleAniData> data(RQRoleAniData::create(team[static_cast<std::size_t>(index)], names, index, hp, sp));
    // The action keeps the data and the battle role (which owns this view) alive until it has run.
    auto* call = engine::CallFunction::create([this, data] { playViewReset(data.get()); }, &role_);
    auto* script = new RQActionScript();
    script->setNodeType("sprite");
    // The tag differs by side: 613 on side 0 and 1613 on side 1.
    script->setTag(1000 * side_ + 613);
    script->setAction(call);
    // The role has just opened the step that shows the change.
    RQActionManage::sharedActionManage()->addCurrentAction(root_, new RQActionAni(script, 0), 0);
}

// Repaints the side for the member in data. It reads HP and SP from data and not from role_, whose
// values already belong to a later point of the simulation.
void BattleRoleNodeView::playViewReset(RQRoleAniData* data) {
    if (!data || !data->role) return;
    RQRole& fighter = *data->role;
    if (roleHead_) {
        for (int tag = 0; tag < kRoleHeadSprites; ++tag) {
            auto* head = dynamic_cast<engine::Sprite*>(roleHead_->getChildByTag(tag));
            showWholeTexture(head, fighter.getImagePath());
            // White is the neutral tint, so a colour left on the portrait by an earlier animation
            // is removed.
            if (head) head->setColor({255, 255, 255});
        }
    }
    fillSkillIcons(fighter, false);
    setAllChildVisable(listValues_);
    if (skillPlay_) skillPlay_->removeAllChildren(true);
    if (effectPlay_) effectPlay_->removeAllChildren(true);
    if (buffSprites_) {
        // Empties the slots but keeps them, since buffSlot needs their tags for the new member's
        // buffs.
        for (engine::Node* slot : buffSprites_->getChildren()) slot->removeAllChildren(true);
    }
    if (information_) information_->setString("");
    // Comes before placeMonsterBadge, which measures this label.
    if (nameLabel_) nameLabel_->setString(fighter.getRoleName());
    if (side_ == 1) placeMonsterBadge(fighter);
    placeLevelNumber(fighter);
    // The previous member's icons must go before fillEquipment adds new ones on top.
    for (engine::Node* slot : equip_) {
        if (slot) slot->removeAllChildren(true);
    }
    fillEquipment(fighter);
    fillAttributes(fighter);
    setWaitRole(data->names, data->index);
    if (hpBar_) hpBar_->setPercentage(barPercent(data->hp, fighter.getHp()));
    if (hpLabel_) hpLabel_->setString(std::to_string(data->hp));
    if (maxHpLabel_) maxHpLabel_->setString("/" + std::to_string(fighter.getHp()));
    if (spBar_) spBar_->setPercentage(barPercent(data->sp, fighter.getSp()));
    if (spLabel_) spLabel_->setString(std::to_string(data->sp));
    if (maxSpLabel_) maxSpLabel_->setString("/" + std::to_string(fighter.getSp()));
}

// Shares out the frames to the members not fighting, in team order. With three members and current
// 1, member 0 goes grey into the first frame and member 2 in colour into the second.
void BattleRoleNodeView::setWaitRole(const std::vector<std::string>& names, int current) {
    int k = 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        if (i == current) continue;
        ++k;
        // Members beyond the number of frames are not shown. k is raised before the null check
        // below, so a missing frame still uses up its member's place.
        if (k > static_cast<int>(waitFrames_.size())) break;
        engine::Node* frame = waitFrames_[static_cast<std::size_t>(k - 1)];
        if (!frame) continue;
        frame->setVisible(true);
        auto* head = dynamic_cast<engine::Sprite*>(frame->getChildByTag(0));
        if (!head) continue;
        // A member's "5.png" becomes "skill/headImages/icon/icon5.png".
        const std::string file = std::string("skill/headImages/") + "icon/icon" + fileNameOf(names[static_cast<std::size_t>(i)]);
        // Members before the current one have had their turn, so their heads are grey.
        engine::Texture2D* texture =
            i < current ? ImageTools::getGrayTexture(file) : engine::TextureCache::getInstance().addImage(file);
        showWholeTexture(head, texture);
    }
}

// Hides the children whatever its name suggests, and stops their actions so that a number still
// rising does not go on after the change. The nodes themselves stay under the parent.
void BattleRoleNodeView::setAllChildVisable(engine::Node* node) {
    if (!node) return;
    for (engine::Node* child : node->getChildren()) {
        child->setVisible(false);
        child->stopAllActions();
    }
}
