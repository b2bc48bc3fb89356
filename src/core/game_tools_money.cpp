/*
 * Checks and pays money, and fills the money texts, the head picture, the card count and the hero
 * frame of whatever node tree it is given. Balances and hero data are read through saveLinks() and
 * modelLinks() at the moment of the call, so a screen shows a change only after one of the refresh
 * functions has run. Children are found by tag, and most missing ones are passed over, which lets
 * screens carry only some of the parts. createRoleInfoFrame loads the frame, fills it with
 * refreshRoleInfoFrame, then applies the show flags; later updates need only the refresh.
 */
#include "src/core/game_tools_money.h"

#include <algorithm>
#include <cstdio>

#include "engine/resources/texture_cache.h"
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
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"

namespace GameTools {

namespace {

constexpr char kRoleInfoFrameFile[] = "UI/roleInfoFrame.map";
constexpr engine::Color3B kFrameTextColor{255, 237, 176};
// Full-bar areas within the bar pictures, in pixels. showBar shortens the width of the first
// three; the stamina area is cut by height instead.
constexpr engine::Rect kHpRegion{311, 362, 201, 19};
constexpr engine::Rect kSpRegion{310, 381, 202, 21};
constexpr engine::Rect kExpRegion{321, 420, 178, 10};
constexpr engine::Rect kStaminaRegion{0, 0, 41, 41};
constexpr int kStaminaMaximum = 400;
constexpr int kExpFiguresTag = 7;  // beside the bar (1) in the experience group

// A cast of a null pointer gives null, so callers can pass the result of a failed child lookup
// directly.
void setText(engine::Node* node, int value) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) label->setString(std::to_string(value));
}

// Books the payment as a negative addition: with 30 held, a price of 50 stops at the check, while
// 30 goes on to add -30. The reader and the adder must belong to the same balance, or the check
// guards the wrong one.
bool spend(int amount, int (*reader)(), void (*adder)(int)) {
    if (reader() < amount) return false;
    adder(-amount);
    return true;
}

// Shows the fraction of the region's width (0 to 1) on the bar sprite.
void showBar(engine::Node* node, engine::Rect region, double fraction) {
    auto* bar = dynamic_cast<engine::Sprite*>(node);
    if (bar == nullptr) return;
    // The clamp keeps the crop inside the bar's own area when a value exceeds its maximum. For 50
    // of 200 HP the fraction is 0.25, and the 201-pixel width becomes 50.25.
    region.size.width *= static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    bar->setTextureRect(RQ_RECT_PIXELS_TO_POINTS(region));
}

// The cast comes before the division, so 50 of 200 gives 0.25 and not an integer 0. A whole of
// zero or less yields an empty bar instead of a division by zero.
double ratio(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

engine::Texture2D* image(const std::string& path) { return engine::TextureCache::getInstance().addImage(path); }

void showPicture(engine::Sprite* sprite, const std::string& path) {
    engine::Texture2D* texture = image(path);
    if (sprite == nullptr || texture == nullptr) return;
    sprite->setTexture(texture);
    const engine::Size pixels = texture->getContentSizeInPixels();
    // The rect is set to the new picture's full extent, converted from pixels to points, so that a
    // picture of another size isn't shown through the previous crop.
    sprite->setTextureRect({0, 0, RQ_NUM_PIXELS_TO_POINTS(pixels.width), RQ_NUM_PIXELS_TO_POINTS(pixels.height)});
}

engine::Node* staminaText() {
    const int stamina = saveLinks().stamina();
    // Each "#" starts a coloured piece and exactly six digits are taken as its colour, so
    // "#00cfff120" is the figure 120 in that colour, followed by "/400" in grey. Width 0 asks for
    // a plain row of labels.
    return createDiffColorWord("#00cfff" + std::to_string(stamina) + "#bbbbbb/" + std::to_string(kStaminaMaximum),
                               sFontNormal, iFontSize[20], {0, 0}, 0, false);
}

engine::LabelTTF* frameLabel(const std::string& text, int size) {
    return createWord(text, sFontTitle, size, kFrameTextColor);
}

// A null hero gives a default-constructed record, so the frame can still be filled without one.
RoleDisplayData describe(RQHero* hero) {
    RoleDisplayData data;
    if (hero != nullptr) saveLinks().describeHero(hero, data);
    return data;
}

}  // namespace

bool spendGold(int amount) { return spend(amount, saveLinks().goldNum, saveLinks().addGoldNum); }
bool spendDiamond(int amount) { return spend(amount, saveLinks().diaNum, saveLinks().addDiaNum); }

void refreshMoney(engine::Node* node) {
    if (node == nullptr) return;
    setText(node->getChildByTag(kDiamondTextTag), saveLinks().diaNum());
    setText(node->getChildByTag(kGoldTextTag), saveLinks().goldNum());
}

void refreshDiaAndGold(engine::Node* node) {
    if (node == nullptr) return;
    setText(Utility::getNodeByTag(node, std::vector<int>{kDiamondTextTag, 0}, 0), saveLinks().diaNum());
    setText(Utility::getNodeByTag(node, std::vector<int>{kGoldTextTag, 0}, 0), saveLinks().goldNum());
}

void refreshHead(engine::Node* node) {
    if (node == nullptr) return;
    auto* head = dynamic_cast<engine::Sprite*>(node->getChildByTag(kHeadPictureTag));
    if (head == nullptr) return;
    RQHero* hero = saveLinks().currentHero();
    // Without a current hero the picture for profession 0 and sex 0 is shown.
    const int profession = hero ? modelLinks().heroProfession(hero) : 0;
    const int sex = hero ? modelLinks().heroSex(hero) : 0;
    showPicture(head, Utility::getHeadWithFrameByPro(profession, sex));
}

void refreshRefreshBtn(engine::Node* button) {
    if (button == nullptr) return;
    // Clearing first keeps repeated refreshes from stacking labels; any other child of the button
    // goes as well.
    button->removeAllChildren(true);
    RQHero* hero = saveLinks().currentHero();
    const int cards = hero ? modelLinks().heroItemCount(hero, 5) : 0;
    engine::LabelTTF* count = createWord(" : " + std::to_string(cards), sFontButton, custom_font_size[5], {255, 219, 110});
    // Anchored at its left middle and placed at the button's right edge, the text begins where the
    // button ends.
    count->setAnchorPoint({0, 0.5f});
    const engine::Size size = pixelSizeOf(button);
    count->setPositionInPixels({size.width, size.height / 2});
    button->addChild(count);
    // The scale is set, not multiplied, so repeated refreshes leave it at 0.8.
    if (iLanguage == 5) button->setScale(0.8f);
}

engine::Layer* createRoleInfoFrame(RQHero* hero, bool showBars, bool showGroup3, bool showExperience, bool showStars,
                                   bool showStamina) {
    engine::Layer* frame = Utility::layerWithFile(kRoleInfoFrameFile, false);
    if (frame == nullptr) return nullptr;
    const RoleDisplayData data = describe(hero);
    refreshRoleInfoFrame(frame, data);
    // The flags only change visibility; hidden parts stay in the tree and go on being refreshed.
    if (engine::Node* bars = frame->getChildByTag(1)) bars->setVisible(showBars);
    if (!showGroup3) {
        if (engine::Node* node = Utility::getNodeByTag(frame, "3,0", 0)) node->setVisible(false);
    }
    if (!showExperience) {
        if (engine::Node* node = Utility::getNodeByTag(frame, "2", 0)) node->setVisible(false);
    }
    if (showStars) {
        engine::Sprite* stars = engine::Sprite::create(std::string(sPathUIImages) + "merStar" + std::to_string(data.exp) + ".png");
        if (stars != nullptr) {
            stars->setPositionInPixels({-10, -5});
            frame->addChild(stars, 3);
        }
    }
    // Tag 5 marks the stamina bar, so one that is already in the frame isn't added twice.
    if (showStamina && frame->getChildByTag(5) == nullptr) {
        engine::Sprite* bar = engine::Sprite::create(std::string(sPathUIImages) + "physical_bg.png");
        if (bar != nullptr) {
            bar->setAnchorPoint({0, 1});
            bar->setPositionInPixels({75, 47});
            frame->addChild(bar, -1, 5);
            // The loop index becomes the tag: 0 is the fill that the refresh crops, 1 the
            // highlight, which it leaves whole.
            const char* const pictures[2] = {"physical.png", "physical_hl.png"};
            for (int i = 0; i < 2; ++i) {
                engine::Sprite* part = engine::Sprite::create(std::string(sPathUIImages) + pictures[i]);
                if (part == nullptr) continue;
                // The bottom-left anchor keeps the fill standing on the same base line while its
                // cropped height changes.
                part->setAnchorPoint({0, 0});
                part->setPositionInPixels({28, 17});
                bar->addChild(part, 0, i);
            }
            engine::Node* text = staminaText();
            text->setPositionInPixels({80, 35});
            bar->addChild(text, 0, 2);
            // The first refresh ran before the stamina bar existed and ended at its check for
            // child 5, so a second one is needed to crop the fill.
            refreshRoleInfoFrame(frame, data);
        }
    }
    return frame;
}

void refreshRoleInfoFrame(engine::Node* frame, RQHero* hero) { refreshRoleInfoFrame(frame, describe(hero)); }

// Updates the parts that exist and creates the name, level badge, grade and head where they are
// absent. The tags given on creation are those looked up here, so the next call finds the same
// nodes.
void refreshRoleInfoFrame(engine::Node* frame, const RoleDisplayData& hero) {
    if (frame == nullptr) return;
    showBar(Utility::getNodeByTag(frame, "1,3", 0), kHpRegion, ratio(hero.currentHp, hero.maxHp));
    showBar(Utility::getNodeByTag(frame, "1,2", 0), kSpRegion, ratio(hero.currentSp, hero.maxSp));

    // The group is the parent on the path "2,1", so it is used without its own null check once the
    // bar has been found.
    engine::Node* group = Utility::getNodeByTag(frame, "2", 0);
    if (auto* experience = dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(frame, "2,1", 0))) {
        showBar(experience, kExpRegion, ratio(hero.exp, hero.levelExpNeed));
        experience->removeAllChildren(true);
        // The figures belong to the group, not to the bar, so clearing the bar's children doesn't
        // remove them.
        group->removeChildByTag(kExpFiguresTag, true);
        engine::LabelTTF* text =
            frameLabel(std::to_string(hero.exp) + " / " + std::to_string(hero.levelExpNeed), iFontSize[18]);
        // Right-aligned above the whole bar, not on its filled part (a low fill would push the
        // figures off the bar's left end), and held by the bar's group: the figures are taller
        // than the thin bar and stand above it, not on it.
        const engine::Size fill = experience->getContentSizeInPixels();
        const engine::Point at = experience->getPositionInPixels();
        const engine::Point anchor = experience->getAnchorPoint();
        text->setAnchorPoint({1, 0});
        // Subtracting anchor times fill size finds the bar's lower-left corner, whatever its
        // anchor; adding the full 178 then reaches the right end of an unfilled bar. With x 200,
        // anchor 0.5 and a fill of 44.5, the corner is at 177.75 and the text ends at 355.75.
        text->setPositionInPixels({at.x - anchor.x * fill.width + kExpRegion.size.width,
                                   at.y - anchor.y * fill.height + kExpRegion.size.height - 4});
        group->addChild(text, experience->getZOrder() + 1, kExpFiguresTag);
    }

    engine::Node* holder = Utility::getNodeByTag(frame, "0,0", 0);
    if (holder != nullptr) {
        if (auto* name = dynamic_cast<engine::LabelTTF*>(holder->getChildByTag(1))) {
            name->setString(hero.name + " ");
        } else {
            engine::LabelTTF* label = frameLabel(hero.name + " ", iFontSize[20]);
            label->setAnchorPoint({0, 0.5f});
            label->setPositionInPixels({50, 25});
            holder->addChild(label, 0, 1);
        }
    }

    // "Lv.", up to 11 characters of a 32-bit int and the terminator need 15 bytes; snprintf bounds
    // the write in any case.
    char level[24];
    std::snprintf(level, sizeof level, "Lv.%d", hero.level);
    if (engine::Node* badge = frame->getChildByTag(100)) {
        if (auto* text = dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(0))) text->setString(level);
    } else if (engine::Sprite* newBadge = engine::Sprite::create(std::string(sPathUIImages) + "lv_bottom.png")) {
        engine::LabelTTF* text = frameLabel(level, iFontSize[16]);
        text->setPositionInPixels({30, 14});
        newBadge->addChild(text, 0, 0);
        newBadge->setPositionInPixels({0, 90});
        frame->addChild(newBadge, 3, 100);
    }

    if (holder != nullptr) {
        // The old badge goes before the new one is loaded, so a grade without a picture shows none
        // rather than the previous one.
        if (engine::Node* old = holder->getChildByTag(3)) old->removeFromParent(true);
        engine::Sprite* grade = Utility::spriteWithSpriteFile("junjie.sprite", "clip" + std::to_string(hero.grade));
        if (grade != nullptr) {
            grade->setAnchorPoint({0.5f, 0.5f});
            grade->setPositionInPixels({255, 24});
            holder->addChild(grade, 0, 3);
        }
    }

    const std::string headPath = std::string(sPathHeadImages) + "headIcon" + std::to_string(hero.index) + ".png";
    if (auto* head = dynamic_cast<engine::Sprite*>(frame->getChildByTag(10))) {
        showPicture(head, headPath);
    } else if (engine::Sprite* newHead = engine::Sprite::create(headPath)) {
        newHead->setPositionInPixels({40, 40});
        frame->addChild(newHead, 2, 10);
    }

    engine::Node* stamina = frame->getChildByTag(5);
    // Stamina must stay the last section, because this return would skip anything placed after it.
    if (stamina == nullptr) return;
    if (auto* fill = dynamic_cast<engine::Sprite*>(stamina->getChildByTag(0))) {
        // 0.0025 is 1 / 400, so it has to change together with kStaminaMaximum.
        const double s = std::clamp(saveLinks().stamina() * 0.0025, 0.0, 1.0);
        const engine::Rect region = RQ_RECT_PIXELS_TO_POINTS(kStaminaRegion);
        const float h = region.size.height;
        // Drops the top of the picture and keeps its lower share: 100 stamina gives s = 0.25, so
        // the crop starts at 0.75 of the height and is a quarter high.
        fill->setTextureRect({region.origin.x, static_cast<float>((1 - s) * h), region.size.width, static_cast<float>(s * h)});
    }
    if (engine::Node* text = stamina->getChildByTag(2)) {
        // The coloured text is a layer of labels and is rebuilt whole. Its position is copied
        // first, since the node may no longer exist after its removal.
        const engine::Point at = text->getPositionInPixels();
        text->removeFromParent(true);
        engine::Node* fresh = staminaText();
        fresh->setPositionInPixels(at);
        stamina->addChild(fresh, 0, 2);
    }
}

}  // namespace GameTools
