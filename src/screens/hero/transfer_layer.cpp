/*
 * Shows the hero beside another profession picked from a scrolling strip, and changes the hero
 * into it for diamonds. initWithData fills the nodes loaded from the UI script; DrawMyHeroInfo
 * redraws the hero's side, while DrawSlcHeroInfo fades the other side out and hands over to
 * changeSelect, which draws the new choice. Two values steer the touches: isReady is dropped when
 * a finger lands on the strip and raised by a drag or by changeOK, and state is kAsking while the
 * price question is open. The end handler runs after a transfer as well as on leaving, so it must
 * bear repeated calls.
 */
#include "src/screens/hero/transfer_layer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/clip_layer.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_dialogs.h"
#include "src/core/game_tools_money.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/profession_words.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/model/hero_tables.h"
#include "src/save/rq_data_base.h"
#include "src/screens/town/adr_middle.h"
#include "src/screens/town/charge_layer.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/skill_infor_panel.h"

namespace {

const char* const kScript = "UI/uiScript/script_roleInfo_transfer.plist";
// Pixels from one option's icon to the next. initWithData lays the icons out with it and
// ccTouchEnded divides by it to find the tapped one, so both must keep using the same value.
constexpr float kOptionStep = 88;
// The names under the two portraits, at the window's doubled font size: at 310 their lines reach
// 8 pixels up under the portraits, whose bottoms stand at 318.
constexpr float kNameY = 302;
// Room for every option, the two placeholders too: a strip sized for twenty stopped snapping
// back before the last two could be seen.
constexpr float kStripWidth = kOptionStep * TransferLayer::kOptionCount + 2;
// Drawn in the talent places of a placeholder option. It lies outside the range 1 to 40 for which
// ccTouchEnded opens a description.
constexpr int kPlaceholderTalent = 41;
// First of seven consecutive tags, one per rating row: row 2 has its captions at 62 on the hero's
// side and 72 on the selected side.
constexpr int kMyStarCaptionTag = 60;
constexpr int kSelectedStarCaptionTag = 70;

std::string professionName(int profession) { return profession_words::name(profession); }

std::string professionDescription(int profession) { return profession_words::description(profession); }

// Options count from 1. Those above 20 are the placeholders at the strip's end: they can be looked
// at but not bought.
bool isRealOption(int option) { return option >= 1 && option <= 20; }

}  // namespace

// Diamonds by profession: 7 costs 300, for example. A number outside the table gives 0 instead of
// reading past it, so a price of 0 does not prove that the option can be bought; isRealOption
// decides that.
int TransferLayer::transPrice(int profession) {
    static constexpr short kPrices[11] = {50, 50, 50, 50, 50, 500, 500, 300, 500, 500, 0};
    return profession >= 0 && profession <= 10 ? kPrices[profession] : 0;
}

// A profession outside 0 to 10 gets seven zeros, which setStar draws as empty rows.
std::array<int, 7> TransferLayer::transStar(int profession) {
    if (profession < 0 || profession > 10) return {};
    return professionStarArr[std::size_t(profession)];
}

std::array<int, 3> TransferLayer::transTalent(int profession) {
    if (profession < 0 || profession > 10) return {0, 0, 0};
    return talentArr[std::size_t(profession)];
}

// Each star takes two rating points. Rating 7 gives stars 0 to 2 the value 2 and picture 1, star 3
// the value 1 and picture 2, and star 4 the value 0 (clamped from -1) and picture 3.
int TransferLayer::starPicture(int rating, int k) {
    const int value = std::min(std::max(rating - 2 * k, 0), 2);
    return value == 2 ? 1 : value == 1 ? 2 : 3;
}

const char* TransferLayer::eventOf(int option) {
    // Tested before the ranges, because they cover every option and would otherwise answer for
    // this profession too.
    if (professionOf(option) == 8) return "zhuan_ws";
    if (option <= 10) return "zhuan1";
    if (option <= 14) return "zhuan3";
    return "zhuan2";
}

TransferLayer* TransferLayer::create() {
    auto* screen = new TransferLayer();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The handler runs when both target and selector are set. init clears both, so it has to be set
// after create().
void TransferLayer::setEndSelectorHandler(engine::Ref* target, std::function<void()> selector) {
    endTarget = target;
    endSelector = std::move(selector);
}

TransferLayer::~TransferLayer() {
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Both lookups can return null when the script's nodes are absent, and the callers test for that.
// The paths must match the tree that kScript builds.
engine::Node* TransferLayer::pictureNode() { return Utility::getNodeByTag(this, "4,0", 0); }
engine::Node* TransferLayer::infoNode() { return Utility::getNodeByTag(this, "4,1", 0); }

// --- construction ---

bool TransferLayer::init() {
    if (!engine::Layer::init()) return false;
    state = kBrowsing;
    isReady = true;
    tapPending = false;
    touchLast = {0, 0};
    // The script's nodes come first: the touch rectangles refer to them, and initWithData hangs
    // its sprites on them.
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    initWithData();
    endTarget = nullptr;
    endSelector = nullptr;
    return true;
}

void TransferLayer::initWithData() {
    hero = RQDataBase::sharedDataBase()->getHero();
    engine::Node* info = infoNode();
    engine::Node* pictures = pictureNode();
    // Without a hero or the script's nodes the window stays unfilled, yet init still succeeds. The
    // other methods therefore check hero, strip and the nodes again.
    if (hero == nullptr || info == nullptr || pictures == nullptr) return;
    // The script places the rows' captions; their words are role creation's, for the same ratings.
    for (int r = 0; r < 7; ++r) {
        for (int firstTag : {kMyStarCaptionTag, kSelectedStarCaptionTag}) {
            if (auto* caption = dynamic_cast<engine::LabelTTF*>(info->getChildByTag(firstTag + r)))
                caption->setString(profession_words::starRowCaption(r));
        }
    }
    if (engine::Sprite* diamond = Utility::spriteWithSpriteFile("gongyong1.sprite", "clip5")) {
        diamond->setPositionInPixels({500, 370});
        info->addChild(diamond, 100);
    }
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
            // Seven rows of five stars in one flat array, the layout setStar relies on. Row 2,
            // star 3 is index 13; on the hero's side it stands at x = 235, y = 417.
            const auto i = static_cast<std::size_t>(5 * r + k);
            for (auto* stars : {&myStars, &slcStars}) {
                engine::Sprite* star = engine::Sprite::create("UIImages/star1.png");
                (*stars)[i] = star;
                if (star == nullptr) continue;
                const float x0 = stars == &myStars ? 145.0f : 845.0f;
                star->setPositionInPixels({x0 + 30.0f * static_cast<float>(k), 477.0f - 30.0f * static_cast<float>(r)});
                info->addChild(star, 1000);
            }
        }
    }
    // Borders for three talents on each side. They lie at order 170, under the icons that
    // drawTalentIcons adds at 180.
    for (float x : {108.0f, 187.0f, 266.0f, 802.0f, 877.0f, 952.0f}) {
        if (engine::Sprite* frame = engine::Sprite::create("UIImages/skillkuang.png")) {
            frame->setPositionInPixels({x, 185});
            info->addChild(frame, 170);
        }
    }
    // The window through which the strip is seen: 874 pixels of a longer strip. The icons are
    // children of the strip, so moving the strip scrolls them together.
    stripClip = ClipLayer::layerWithClipWidthHeight(874, 92);
    if (stripClip) {
        stripClip->setPositionInPixels({90, 545});
        pictures->addChild(stripClip, 1608);
        strip = engine::Layer::create();
        strip->setContentSize(GameTools::RQ_SIZE_PIXELS_TO_POINTS({kStripWidth, 92}));
        // The resting place of the strip; ccTouchEnded pulls it back to this same x of 5.
        strip->setPositionInPixels({5, -3});
        stripClip->addChild(strip);
        for (int i = 0; i < kOptionCount; ++i) {
            // The first twenty icons are pictures 1 to 20; the placeholders after them share
            // picture 100.
            const int n = i < 20 ? i + 1 : 100;
            engine::Sprite* icon = engine::Sprite::create(name_families::kHeadIcon.name(n));
            optionIcons[static_cast<std::size_t>(i)] = icon;
            if (icon == nullptr) continue;
            icon->setAnchorPoint({0, 0});
            icon->setScale(0.62f);
            icon->setPositionInPixels({kOptionStep * static_cast<float>(i), 0});
            strip->addChild(icon, 2);
        }
    }
    DrawMyHeroInfo();
    // The first selection must not be what the hero already is: a hero of index 1 starts with
    // option 2, any other with option 1.
    selected = hero->getIndex() == 1 ? 2 : 1;
    // Called directly, since there is no earlier choice to fade out. changeSelect does not touch
    // the frame on the strip, so that is placed separately.
    changeSelect(nullptr, selected);
    placeSelectFrame(selected);
    placeCurrentMark();
    for (int mirrored = 0; mirrored < 2; ++mirrored) {
        if (engine::Sprite* back = engine::Sprite::create("UIImages/Transfer_head/headBack.png")) {
            // The same picture serves both sides, flipped for the selected hero. The flipped one
            // is placed by its centre, so that mirroring does not shift it; both lie one step
            // under the portraits.
            if (mirrored) {
                back->setScaleX(-1);
                back->setAnchorPoint({0.5f, 0.5f});
                back->setPositionInPixels({671, 428});
            } else {
                back->setAnchorPoint({1, 0});
                back->setPositionInPixels({489, 318});
            }
            pictures->addChild(back, 309);
        }
    }
    if (engine::Node* scriptRoot = getChildByTag(4)) scriptRoot->setVisible(true);
}

void TransferLayer::placeSelectFrame(int option) {
    // The frame is made anew for each choice, which also drops its endless actions. It is a child
    // of the strip and scrolls with the icons.
    if (selectFrame) selectFrame->removeFromParent(true);
    selectFrame = nullptr;
    engine::Sprite* icon = getOptionIcon(option);
    if (strip == nullptr || icon == nullptr) return;
    selectFrame = engine::Sprite::create("UIImages/select.png");
    if (selectFrame == nullptr) return;
    const engine::Point at = icon->getPositionInPixels();
    selectFrame->setPositionInPixels({at.x + 41, at.y + 49});
    selectFrame->setScale(0.62f);
    strip->addChild(selectFrame, 3);
    selectFrame->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.5f, 50), engine::FadeTo::create(0.5f, 250))));
    selectFrame->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 15)));
}

// Marks the option the hero is now. The mark is a child of that option's icon, so it takes on the
// icon's scale and scrolls with it; after a transfer it has to be placed again.
void TransferLayer::placeCurrentMark() {
    if (currentMark) currentMark->removeFromParent(true);
    currentMark = nullptr;
    engine::Sprite* icon = hero ? getOptionIcon(hero->getIndex()) : nullptr;
    if (icon == nullptr) return;
    currentMark = engine::Sprite::create("UIImages/head/headIcon0.png");
    if (currentMark == nullptr) return;
    const float w = currentMark->getContentSizeInPixels().width;
    currentMark->setPositionInPixels({w / 2, w / 2});
    icon->addChild(currentMark, 1);
}

// The old label is gone after this call whatever the outcome, so the caller must store the result
// over its old pointer, null included. A wrapped label breaks at 210 pixels and is tinted; its
// height of 0 leaves the number of lines open.
engine::LabelTTF* TransferLayer::replaceLabel(engine::LabelTTF* old, const std::string& text, float size, engine::Point at,
                                              int tag, bool wrapped) {
    if (old) old->removeFromParent(true);
    engine::Node* info = infoNode();
    engine::LabelTTF* label =
        wrapped ? engine::LabelTTF::create(text, sFontNormal, size, GameTools::RQ_SIZE_PIXELS_TO_POINTS({210, 0}),
                                           engine::TextAlignment::Left)
                : engine::LabelTTF::create(text, sFontNormal, size);
    if (label == nullptr || info == nullptr) return nullptr;
    if (wrapped) label->setColor({190, 178, 128});
    label->setPositionInPixels(at);
    info->addChild(label, 180, tag);
    return label;
}

void TransferLayer::drawTalentIcons(std::array<engine::Sprite*, 3>& icons, const std::vector<int>& ids, float x0,
                                    float step, int tag0) {
    engine::Node* info = infoNode();
    for (std::size_t i = 0; i < 3; ++i) {
        if (icons[i]) icons[i]->removeFromParent(true);
        icons[i] = nullptr;
        // The old icon has been removed by now, so a list shorter than three leaves the remaining
        // places empty.
        if (info == nullptr || i >= ids.size()) continue;
        icons[i] = engine::Sprite::create(name_families::kSkillIcon.name(ids[i]));
        if (icons[i] == nullptr) continue;
        icons[i]->setPositionInPixels({x0 + step * static_cast<float>(i), 185});
        info->addChild(icons[i], 180, tag0 + static_cast<int>(i));
    }
}

void TransferLayer::DrawMyHeroInfo() {
    engine::Node* pictures = pictureNode();
    if (hero == nullptr || pictures == nullptr) return;
    const int index = hero->getIndex();
    // Two neighbouring indices share a profession: 7 and 8 both give 3.
    const int profession = (index - 1) / 2;
    if (myHead) myHead->removeFromParent(true);
    myHead = engine::Sprite::create(name_families::kTransferPicture.name(index));
    if (myHead) {
        myHead->setAnchorPoint({1, 0});
        myHead->setPositionInPixels({488, 318});
        pictures->addChild(myHead, 310, 50000);
    }
    myName = replaceLabel(myName, professionName(profession), static_cast<float>(fontSize), {380, kNameY}, 50008, false);
    myDesc = replaceLabel(myDesc, professionDescription(profession), static_cast<float>(iFontSize[20]), {423, 210}, 50010, true);
    setStar(index, myStars);
    myTalentIds.clear();
    std::vector<int> candidates;
    for (int id : transTalent(profession)) candidates.push_back(id);
    const std::vector<int> gifts = hero->getGiftList();
    // Held talents come first, then the profession's own fill the places left. With 5, 9 and 12 in
    // the row and 9 held, the result is 9, 5, 12. Erasing a held one from the candidates keeps it
    // from showing twice; a held talent from another row erases nothing.
    for (std::size_t i = 0; i < 3; ++i) {
        int id = 0;
        if (i < gifts.size()) {
            id = gifts[i];
            std::erase(candidates, id);
        } else if (!candidates.empty()) {
            id = candidates.front();
            candidates.erase(candidates.begin());
        }
        myTalentIds.push_back(id);
    }
    drawTalentIcons(myTalentIcons, myTalentIds, 106, 79, 50002);
}

void TransferLayer::setStar(int option, std::array<engine::Sprite*, 35>& stars) {
    // A placeholder gets zero ratings, so its stars all turn to picture 3.
    const std::array<int, 7> ratings = isRealOption(option) ? transStar(professionOf(option)) : std::array<int, 7>{};
    for (int r = 0; r < 7; ++r) {
        for (int k = 0; k < 5; ++k) {
            engine::Sprite* star = stars[static_cast<std::size_t>(5 * r + k)];
            if (star == nullptr) continue;
            const int n = starPicture(ratings[static_cast<std::size_t>(r)], k);
            if (engine::Texture2D* texture =
                    engine::TextureCache::getInstance().addImage(name_families::kStarPicture.name(n))) {
                star->setTexture(texture);
            }
            star->setTag(n);
        }
    }
}

// First half of a change of choice: what is shown fades or shrinks for 0.3 seconds, then
// changeSelect builds the new side. It does not set selected; the callers do.
void TransferLayer::DrawSlcHeroInfo(int option) {
    if (slcHead) {
        // Drops a change still waiting on the old portrait, so that an earlier choice cannot be
        // drawn after this one. The option is captured by value and does not depend on what
        // selected holds by then.
        slcHead->stopAllActions();
        slcHead->runAction(engine::Sequence::create(
            engine::FadeOut::create(0.3f),
            engine::CallFunctionWithNode::create([this, option](engine::Node* node) { changeSelect(node, option); }, this)));
    } else {
        changeSelect(nullptr, option);
    }
    for (engine::Node* node : {static_cast<engine::Node*>(priceLabel), static_cast<engine::Node*>(slcName),
                               static_cast<engine::Node*>(slcDesc)}) {
        if (node) node->runAction(engine::FadeOut::create(0.3f));
    }
    placeSelectFrame(option);
    for (engine::Sprite* star : slcStars) {
        if (star) star->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3f, 0), engine::FadeTo::create(0.3f, 100)));
    }
    for (engine::Sprite* icon : slcTalentIcons) {
        if (icon == nullptr) continue;
        icon->setRotation(0);
        icon->runAction(engine::Spawn::create(engine::RotateBy::create(0.3f, 360), engine::ScaleTo::create(0.3f, 0),
                                              engine::FadeTo::create(0.3f, 100)));
    }
}

// Second half of the change, run by the old portrait's action or directly when there is no
// portrait. It replaces portrait, price, name, description and talents, but keeps the star sprites
// and gives them new pictures.
void TransferLayer::changeSelect(engine::Node* /*node*/, int option) {
    engine::Node* pictures = pictureNode();
    if (pictures == nullptr) return;
    const int profession = professionOf(option);
    if (slcHead) slcHead->removeFromParent(true);
    const int n = isRealOption(option) ? option : 1000;
    slcHead = engine::Sprite::create(name_families::kTransferPicture.name(n));
    if (slcHead) {
        slcHead->setAnchorPoint({0.5f, 0.5f});
        slcHead->setScaleX(-1);
        slcHead->setPositionInPixels({671, 428});
        // Starts invisible and fades in; changeOK follows at the end, so the strip takes a new
        // touch once the portrait is fully there.
        slcHead->setOpacity(0);
        pictures->addChild(slcHead, 310, 50001);
        slcHead->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f),
                                                    engine::CallFunction::create(this, &TransferLayer::changeOK)));
    }
    priceLabel = replaceLabel(priceLabel, std::to_string(transPrice(profession)), static_cast<float>(fontSize), {550, 357}, 0,
                              false);
    // Lifts the price above the other labels, which replaceLabel puts at 180. A label that is not
    // null implies that infoNode() was found.
    if (priceLabel) infoNode()->reorderChild(priceLabel, 200);
    setStar(option, slcStars);
    slcName = replaceLabel(slcName, professionName(profession), static_cast<float>(fontSize), {680, kNameY}, 50009, false);
    slcDesc = replaceLabel(slcDesc, professionDescription(profession), static_cast<float>(iFontSize[20]), {653, 210}, 50011,
                           true);
    for (engine::LabelTTF* label : {slcName, slcDesc}) {
        if (label == nullptr) continue;
        label->setOpacity(0);
        label->runAction(engine::FadeIn::create(0.3f));
    }
    std::vector<int> ids;
    // transTalent returns three entries even for an unknown profession, so a placeholder gets
    // three placeholder icons.
    for (int id : transTalent(profession)) ids.push_back(isRealOption(option) ? id : kPlaceholderTalent);
    drawTalentIcons(slcTalentIcons, ids, 800, 75, 50005);
    for (engine::Sprite* star : slcStars) {
        if (star == nullptr) continue;
        // The shrinking from DrawSlcHeroInfo lasts as long as the portrait's fade and may still be
        // running; left on, it would pull against the growing.
        star->stopAllActions();
        star->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3f, 1), engine::FadeTo::create(0.3f, 255)));
    }
    for (engine::Sprite* icon : slcTalentIcons) {
        if (icon) icon->runAction(engine::RotateBy::create(0.3f, 360));
    }
    // Greys the transfer button's caption for a placeholder, for which handleTouchSpritePool
    // ignores the button.
    if (auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "4,1,36,12", 0))) {
        caption->setColor(isRealOption(option) ? engine::Color3B{255, 248, 214} : engine::Color3B{150, 150, 150});
    }
}

void TransferLayer::changeOK() { isReady = true; }

// --- touches ---

void TransferLayer::onEnter() {
    // Registered while on stage and taken off again in onExit, so that the dispatcher does not
    // keep calling a screen that has left.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    engine::Layer::onEnter();
}

void TransferLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Layer::onExit();
}

bool TransferLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    // While the question is open, its two buttons, tags 4 and 5, are the only things that react.
    // The touch is still claimed, so neither the strip nor the other buttons see it.
    if (state == kAsking) {
        engine::Node* question = getChildByTag(kQuestionTag);
        auto on = [&](int tag) {
            engine::Node* button = question ? question->getChildByTag(tag) : nullptr;
            return button && Utility::getNodeTouchRect(button).containsPoint(point);
        };
        if (on(4)) {
            HandleTransferConfirm();
        } else if (on(5)) {
            HandleTransferCancel();
        }
        return true;
    }
    // Starts as a possible tap. isReady is dropped at once, so a second touch cannot start on the
    // strip before this one has been dealt with; ccTouchMoved turns the tap into a drag.
    if (isReady && stripClip && stripClip->getRect().containsPoint(point)) {
        tapPending = true;
        touchStart = touchLast = point;
        isReady = false;
    }
    handleTouchSpritePool(point, false);
    return true;
}

void TransferLayer::ccTouchMoved(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    if (state != kBrowsing || point == touch->getPreviousLocation() || stripClip == nullptr || strip == nullptr) return;
    if (!stripClip->getRect().containsPoint(point)) return;
    // Up to 5 points either way still count as a tap, so a slightly unsteady finger selects
    // instead of scrolling.
    if (std::abs(point.x - touchStart.x) <= 5 && std::abs(point.y - touchStart.y) <= 5) return;
    tapPending = false;
    engine::Sprite* first = optionIcons[0];
    const float optionWidth = first ? first->getContentSize().width : 0;
    // The strip follows the finger until it has been pulled right by an icon's unscaled width.
    // Moves beyond that are ignored, and ccTouchEnded brings it back.
    if (strip->getPosition().x < optionWidth) {
        strip->setPosition({strip->getPosition().x + point.x - touchLast.x, strip->getPosition().y});
        touchLast = point;
    }
    isReady = true;
}

void TransferLayer::ccTouchEnded(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    // A button handler run from here may remove the screen; this reference keeps it alive until
    // the method is done.
    const engine::RefPtr<TransferLayer> keep(this);
    if (tapPending && strip) {
        // The strip's absolute position already includes the scrolling. A finger 200 pixels right
        // of its left end gives 200 / 88, cut to 2, which is option 3.
        const int b = static_cast<int>((point.x - Utility::getabsolutePos(strip).x) / GameTools::RQ_NUM_PIXELS_TO_POINTS(kOptionStep));
        if (b >= 0 && b < kOptionCount && hero && b + 1 != hero->getIndex()) {
            Utility::handleBtnCallBack(getOptionIcon(selected), this, Utility::PressHandler([] {}), Utility::kKeepAnchor,
                                       "UI_click.wav");
            DrawSlcHeroInfo(b + 1);
            selected = b + 1;
        } else if (hero && b + 1 == hero->getIndex()) {
            isReady = true;
        }
        tapPending = false;
    } else if (stripClip && strip && stripClip->getRect().containsPoint(touchLast)) {
        const float x = strip->getPositionInPixels().x;
        const float windowWidth = engine::Director::shared()->getWinSizeInPixels().width;
        const float right = GameTools::RQ_NUM_POINTS_TO_PIXELS(Utility::getabsolutePos(strip).x) + kStripWidth + 70;
        // Pulled too far right: at x = 45 the strip moves back by 40 to its resting place.
        if (x > 5) {
            strip->runAction(engine::Ease::create(engine::EaseCurve::BackOut, engine::MoveBy::create(0.1f, GameTools::RQ_POINT_PIXELS_TO_POINTS({5 - x, 0}))));
        } else if (right < windowWidth) {
            strip->runAction(engine::Ease::create(
                engine::EaseCurve::BackOut, engine::MoveBy::create(0.1f, GameTools::RQ_POINT_PIXELS_TO_POINTS({windowWidth - right, 0}))));
        }
    }
    const int profession = professionOf(selected);
    for (std::size_t i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            engine::Sprite* icon = side == 0 ? myTalentIcons[i] : slcTalentIcons[i];
            engine::Sprite* sameSlot = myTalentIcons[i];
            if (icon == nullptr || sameSlot == nullptr) continue;
            const engine::Point at = GameTools::RQ_POINT_PIXELS_TO_POINTS(icon->getPositionInPixels());
            const engine::Rect rect{at.x - 70, at.y - 110, sameSlot->getContentSize().width, sameSlot->getContentSize().height};
            if (!rect.containsPoint(point)) continue;
            if (side == 1 && !isRealOption(selected)) continue;
            // The hero's side shows held talents mixed with the row's own, so the id comes from
            // the list DrawMyHeroInfo kept; the other side shows the row unchanged.
            const int id = side == 0 ? myTalentIds[i] : transTalent(profession)[i];
            if (id <= 0 || id > 40) continue;
            Utility::handleBtnCallBack(icon, this, Utility::PressHandler([this, id] { creatSkillInforPanel(id); }),
                                       Utility::kKeepAnchor, "UI_click.wav");
            // A talent that was hit ends the touch, so the buttons are not tested as well.
            return;
        }
    }
    if (state == kBrowsing) handleTouchSpritePool(point, true);
}

// Called on touch down and on release, and the buttons differ: back (tag 0) answers the release,
// transfer (tag 41) the touch down. The first rectangle holding the point settles the matter, even
// when its button does not act in this phase.
void TransferLayer::handleTouchSpritePool(engine::Point point, bool isTouchEnd) {
    for (const TouchRect& rect : touchRects) {
        if (!rect.rect.containsPoint(point)) continue;
        if (rect.tag == 0 && isTouchEnd) {
            Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(rect.node), this, &TransferLayer::handleBack,
                                       {0.5f, 0.5f}, "UI_click.wav");
        } else if (rect.tag == 41 && !isTouchEnd && isRealOption(selected)) {
            Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(Utility::getNodeByTag(this, "4,1,36", 0)), this,
                                       &TransferLayer::DoTransfer, Utility::kKeepAnchor, "UI_click.wav");
        }
        return;
    }
}

// Closes what lies on top first: a confirm box or description panel makes this screen ignore the
// key, an open question is cancelled, and otherwise the screen is left.
void TransferLayer::keyBackClicked() {
    if (getChildByTag(kConfirmTag) || getChildByTag(kInfoPanelTag)) return;
    if (getChildByTag(kQuestionTag)) {
        HandleTransferCancel();
        return;
    }
    handleBack();
}

// --- the transfer ---

void TransferLayer::creatSkillInforPanel(int id) {
    // Takes away a panel still open, so that there is one at a time under the tag keyBackClicked
    // looks for.
    removeChildByTag(kInfoPanelTag, true);
    addChild(new RQSkillInforPanel(id), 104, kInfoPanelTag);
}

// Asks and charges nothing. state changes after the question has been added: if the frame cannot
// be made, the screen must stay in browsing, or it would wait for buttons that do not exist.
void TransferLayer::DoTransfer() {
    if (!isRealOption(selected)) return;
    const int profession = professionOf(selected);
    const std::string text = Utility::getWordWithFile("roleChangeData") + " " + professionName(profession) + " ?";
    engine::Sprite* question =
        GameTools::createUseToolFrame(550, 240, Utility::getWordWithFile("roleChange"), text, transPrice(profession), 0);
    if (question == nullptr) return;
    const engine::Size window = engine::Director::shared()->getWinSizeInPixels();
    question->setPositionInPixels({(window.width - 550) / 2, (window.height - 240) / 2});
    addChild(question, 104, kQuestionTag);
    state = kAsking;
}

void TransferLayer::HandleTransferCancel() {
    removeChildByTag(kQuestionTag, true);
    state = kBrowsing;
}

// The question is closed first on all paths, which also brings state back to browsing. Having
// exactly the price is enough; with less, a box offers the shop and the hero stays unchanged.
void TransferLayer::ConfirmUseDia() {
    HandleTransferCancel();
    if (hero == nullptr || !isRealOption(selected)) return;
    const int price = transPrice(professionOf(selected));
    RQDataBase* data = RQDataBase::sharedDataBase();
    if (data->getDiaNum() < price) {
        if (ConfirmLayer* box = ConfirmLayer::layerWithCallFunc(Utility::getWordWithFile("shop.plist", "diamondFunWorning"),
                                                                550, 250, 0, this, &TransferLayer::GoToShop, false,
                                                                engine::TextAlignment::Center)) {
            addChild(box, 20000, kConfirmTag);
        }
        return;
    }
    GameTools::playSysSoundEffect("transfer.mp3");
    // Named by the option chosen, before the selection moves on.
    const char* event = eventOf(selected);
    hero->changeProfession(sexOf(selected), professionOf(selected));
    // Redrawn after the change, since both calls read the new index from the hero.
    DrawMyHeroInfo();
    placeCurrentMark();
    // The option just bought is now the hero's own, so the choice moves to its neighbour. From
    // option 20 it goes to 21, a placeholder, and the transfer button is then ignored.
    selected += 1;
    DrawSlcHeroInfo(selected);
    data->addDiaNum(-price);
    AdrMiddle::recordItem(event, 1);
    GameTools::refreshMoney(fatherNode);
    if (endTarget && endSelector) endSelector();
}

void TransferLayer::GoToShop() {
    ChargeLayer::setTouchPriority(-100);
    if (ChargeLayer* shop = ChargeLayer::node()) {
        addChild(shop, 50, kShopTag);
        // This screen, not its own fatherNode, is given to the shop as father, and the shop is its
        // child, so it goes when this screen goes.
        shop->setFatherNode(this);
    }
}

void TransferLayer::handleBack() {
    // Removal may drop the last reference, and the end handler is read from this object
    // afterwards. The handler runs after the screen has left its parent.
    const engine::RefPtr<TransferLayer> keep(this);
    removeFromParent(true);
    if (endTarget && endSelector) endSelector();
}
