#include "src/screens/hero/role_skill_layer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/touch.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/name_families.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/net/net_cache.h"
#include "src/save/rq_data_base.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/skill_help_panel.h"
#include "src/widgets/skill_infor_panel.h"

namespace {

const char* const kScript = "UI/uiScript/script_skill.plist";
const char* const kPressAction = "ChessBoardRes/actions/btnEffect.plist";

std::string iconPath(int id) { return name_families::kSkillIcon.name(id); }

bool contains(const std::vector<int>& list, int id) {
    for (int value : list) {
        if (value == id) return true;
    }
    return false;
}

}  // namespace

std::array<int, 3> RoleSkillLayer::giftCandidatesOf(int row) {
    static constexpr int kTable[11][3] = {{17, 20, 34}, {6, 12, 21}, {8, 28, 30}, {1, 5, 13},  {18, 26, 35}, {7, 31, 37},
                                          {36, 24, 22}, {2, 11, 38}, {24, 7, 12}, {22, 31, 34}, {11, 21, 20}};
    if (row < 0 || row > 10) return {0, 0, 0};
    return {kTable[row][0], kTable[row][1], kTable[row][2]};
}

RoleSkillLayer* RoleSkillLayer::create() {
    auto* screen = new RoleSkillLayer();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

void RoleSkillLayer::setCloseCallback(engine::Ref* target, std::function<void()> selector) {
    closeTarget = target;
    closeSelector = std::move(selector);
}

RoleSkillLayer::~RoleSkillLayer() { engine::TextureCache::getInstance().removeUnusedTextures(); }

// --- construction ---

bool RoleSkillLayer::init() {
    if (!engine::Layer::init()) return false;
    isResetting = false;
    resetCooldown = 0;
    resetReady = true;
    showItemResetTip = true;
    resetTimer = 0;
    Utility::addChildFromScript(this, kScript);
    Utility::addTouchRectFromScript(kScript, this, touchRects);
    scriptRoot = getChildByTag(0);
    if (engine::Node* shareAnchor = Utility::getNodeByTag(this, "0,0,38", 0)) {
        if (engine::Sprite* share = engine::Sprite::create("UIImages/share.png")) {
            share->setPositionInPixels({-20, 70});
            share->setVisible(openShare);
            shareAnchor->addChild(share, 0, 1);
            Utility::addTouchRect(381, share, touchRects);
        }
    }
    lockState = 0;
    acceptsTouches = true;
    isDragging = false;
    dragSkill = 0;
    dragSprite = engine::Sprite::create(iconPath(1));
    // It carries every skill's icon: with the first icon unread, skills are still dragged.
    if (dragSprite == nullptr) dragSprite = engine::Sprite::create();
    if (dragSprite) {
        dragSprite->setVisible(false);
        dragSprite->setScale(1.2f);
        addChild(dragSprite, 101);
    }
    hero = RQDataBase::sharedDataBase()->getHero();

    // The reset scroll's icon and count take the places the script keeps for them.
    engine::Node* bar = Utility::getNodeByTag(this, "0,1", 0);
    engine::Node* iconPlace = Utility::getNodeByTag(this, "0,1,11", 0);
    RQItem* scroll = hero ? hero->getItem(kResetItem) : nullptr;
    if (bar && iconPlace && scroll) {
        if (engine::Sprite* icon = scroll->getIconSprite()) {
            const engine::Point at = iconPlace->getPositionInPixels();
            icon->setPositionInPixels({at.x + 35, at.y - 40});
            iconPlace->removeFromParent(true);
            bar->addChild(icon, 55, 11);
        }
    }
    if (engine::Node* countPlace = Utility::getNodeByTag(this, "0,1,12", 0); bar && countPlace && hero) {
        char count[16];
        std::snprintf(count, sizeof count, "%02d", hero->getItemNum(kResetItem));
        if (engine::LabelTTF* label = engine::LabelTTF::create(count, sFontNormal, static_cast<float>(fontSize))) {
            const engine::Point at = countPlace->getPositionInPixels();
            label->setPositionInPixels({at.x + 50, at.y - 10});
            bar->addChild(label, 61, 13);
        }
    }
    offsetX = iPlatfrom == 0 ? -32 : 0;
    offsetY = iPlatfrom == 0 ? -94 : 0;
    if (iLanguage == 5) {
        if (engine::Node* caption = Utility::getNodeByTag(this, "0,1,10,1", 0)) caption->setScale(0.9f);
    }
    buildGrid();
    greyGiftButton();
    buildSlots();
    giftHighlight = nullptr;
    schedule(&RoleSkillLayer::run);
    if (isTeachStatus) showTeachAllSkill();
    closeTarget = nullptr;
    closeSelector = nullptr;
    askDiamondReset = true;
    return true;
}

void RoleSkillLayer::greyGiftButton() {
    if (hero == nullptr || hero->getGiftList().size() < 3) return;
    if (auto* caption = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(this, "0,1,10,1", 0))) {
        caption->setColor({150, 150, 150});
    }
}

void RoleSkillLayer::buildGrid() {
    if (hero == nullptr) return;
    const std::vector<int> notLearned = hero->getNoLearnSkillList();
    for (int n = 1; n <= 40; ++n) {
        engine::Sprite*& icon = skillIcons[static_cast<std::size_t>(n - 1)];
        if (icon) icon->removeFromParent(true);
        icon = engine::Sprite::create(iconPath(n));
        if (icon == nullptr) continue;
        icon->setPositionInPixels({static_cast<float>(163 + offsetX + 71 * ((n - 1) % 10)),
                                   static_cast<float>(570 + offsetY - 71 * ((n - 1) / 10))});
        addChild(icon, 100);
    }
    auto centreOf = [](engine::Sprite* icon) {
        const engine::Size size = icon->getContentSizeInPixels();
        return engine::Point{size.width / 2, size.height / 2};
    };
    auto mark = [&](int id, const std::string& picture, int z, engine::Point offset, float scale, engine::Point anchor) {
        if (id < 1 || id > 40) return;
        engine::Sprite* icon = skillIcons[static_cast<std::size_t>(id - 1)];
        engine::Sprite* sprite = icon ? engine::Sprite::create(picture) : nullptr;
        if (sprite == nullptr) return;
        sprite->setScale(scale);
        sprite->setAnchorPoint(anchor);
        const engine::Point centre = centreOf(icon);
        sprite->setPositionInPixels({centre.x + offset.x, centre.y + offset.y});
        icon->addChild(sprite, z);
    };
    for (int id : hero->getGiftList()) mark(id, "skill/icon/skill/shine.png", -1, {0, 0}, 1, {0.5f, 0.5f});
    for (int id : hero->getMasterList()) mark(id, "skill/icon/skill/star.png", 1, {0, 0}, 0.8f, {0, 0});
    for (int id : notLearned) mark(id, "skill/icon/skill/layer.png", 100, {3, 3}, 1, {0.5f, 0.5f});
}

engine::Sprite* RoleSkillLayer::slotSpriteFor(int k) {
    const int value = hero->getSkillTypeList()[static_cast<std::size_t>(k)];
    engine::Sprite* sprite = engine::Sprite::create(iconPath(value > 0 ? value : 1));
    if (sprite == nullptr) return nullptr;
    sprite->setVisible(value > 0);
    return sprite;
}

void RoleSkillLayer::buildSlots() {
    if (hero == nullptr) return;
    for (int k = 0; k < 6; ++k) {
        engine::Sprite* sprite = nullptr;
        if (k < hero->getSkillGrid()) {
            sprite = slotSpriteFor(k);
            if (sprite) sprite->setPositionInPixels({static_cast<float>(300 + offsetX + 75 * k), static_cast<float>(209 + offsetY)});
        } else {
            sprite = Utility::spriteWithSpriteFile("skill-ui.sprite", "clip3");
            if (sprite) {
                sprite->setAnchorPoint({0.5f, 0.5f});
                sprite->setPositionInPixels({static_cast<float>(315 + offsetX + 75 * k), static_cast<float>(210 + offsetY)});
            }
        }
        if (sprite) addChild(sprite, 100, kSlotTagBase + k);
        slotSprites[static_cast<std::size_t>(k)] = sprite;
        if (engine::Sprite* frame = slotFrameSprite(k)) addChild(frame, 99);
    }
}

void RoleSkillLayer::SkillIconReset(int /*masters*/, int /*gifts*/) {
    buildGrid();
    for (int n = 1; n <= 40; ++n) {
        engine::Sprite* icon = skillIcons[static_cast<std::size_t>(n - 1)];
        if (icon == nullptr || HadLearn(n)) continue;
        icon->setOpacity(150);
        icon->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.5f), engine::ScaleTo::create(0.03f, 1.0f),
                                                 engine::FadeIn::create(0.2f)));
    }
}

// --- life cycle ---

void RoleSkillLayer::onEnter() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, -2, true);
    engine::Layer::onEnter();
}

void RoleSkillLayer::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    engine::Layer::onExit();
}

void RoleSkillLayer::handleBack() {
    const engine::RefPtr<RoleSkillLayer> keep(this);
    RQNet::NetCache::getInstance()->updateHero();
    if (closeTarget && closeSelector) closeSelector();
    if (hero) hero->isChanged = true;
    removeFromParent(true);
}

void RoleSkillLayer::keyBackClicked() {
    // Leaving mid-reset would keep re-rolls that the last step has not yet paid for.
    if (isTeachStatus || isResetting) return;
    for (int tag : {kConfirmTag, kHelpPanelTag, kInfoPanelTag}) {
        if (getChildByTag(tag)) return;
    }
    if (getChildByTag(kGiftDialogTag)) {
        HandleOpenCancel();
    } else if (getChildByTag(kLockDialogTag)) {
        HandleLockCancel();
    } else {
        handleBack();
    }
}

void RoleSkillLayer::run(float dt) {
    resetTimer += dt;
    resetCooldown += dt;
    if (lockState == 3) {
        auto* lock = dynamic_cast<engine::Sprite*>(getChildByTag(kSlotTagBase + 5));
        if (lock && lock->getOpacity() == 0 && hero) {
            lock->removeFromParent(true);
            engine::Sprite* slot = slotSpriteFor(5);
            if (slot) {
                slot->setPositionInPixels({static_cast<float>(677 + offsetX), static_cast<float>(210 + offsetY)});
                addChild(slot, 100, kSlotTagBase + 5);
                slot->setVisible(false);
            }
            slotSprites[5] = slot;
            lockState = 0;
        }
    }
    if (isResetting && resetTimer >= 0.2f) {
        if (resetStep > 4) {
            resetStep = 0;
            isResetting = false;
        } else if (hero) {
            if (resetStep == 4) {
                finishReset();
            } else {
                hero->resetSkillList(false);
            }
            SkillIconReset(0, 0);
            for (int k = 0; k < hero->getSkillGrid() && k < 6; ++k) {
                if (engine::Node* slot = getChildByTag(kSlotTagBase + k)) slot->setVisible(false);
            }
            resetTimer = 0;
            ++resetStep;
        }
    }
    if (!resetReady && resetCooldown > 1.0f) {
        resetReady = true;
        resetCooldown = 0;
    }
}

// --- panels ---

void RoleSkillLayer::handleRoleSkillHelp() { addChild(new RQSkillHelpPanel(), 1000, kHelpPanelTag); }

void RoleSkillLayer::creatSkillInforPanel(engine::Node* /*node*/, int id) {
    removeChildByTag(kInfoPanelTag, true);
    addChild(new RQSkillInforPanel(id), 104, kInfoPanelTag);
}

bool RoleSkillLayer::HadLearn(int id) const { return hero && contains(hero->getNoLearnSkillList(), id); }

void RoleSkillLayer::setSelectSpriteVisible() {
    if (dragSprite) dragSprite->setVisible(false);
}

// --- touches ---

engine::Rect RoleSkillLayer::toScreen(engine::Rect pixels) const {
    const engine::Rect points = GameTools::RQ_RECT_PIXELS_TO_POINTS(pixels);
    const engine::Point at = getPosition();
    return {points.origin.x + at.x, points.origin.y + at.y, points.size.width, points.size.height};
}

engine::Rect RoleSkillLayer::gridRect(int id) const {
    return {static_cast<float>(131 + offsetX + 71 * ((id - 1) % 10)), static_cast<float>(538 + offsetY - 71 * ((id - 1) / 10)),
            65, 65};
}

engine::Rect RoleSkillLayer::slotRect(int k) const {
    return {static_cast<float>(270 + offsetX + 75 * k), static_cast<float>(178 + offsetY), 65, 65};
}

int RoleSkillLayer::slotUnder(engine::Point point) const {
    for (int k = 0; k < 6 && hero; ++k) {
        if (k >= hero->getSkillGrid()) break;
        if (isTeachStatus && k != kTeachSlot) continue;
        if (toScreen(slotRect(k)).containsPoint(point)) return k;
    }
    return -1;
}

bool RoleSkillLayer::touchOnDialogButton(int dialogTag, int buttonTag, engine::Point point) {
    engine::Node* dialog = getChildByTag(dialogTag);
    engine::Node* button = dialog ? dialog->getChildByTag(buttonTag) : nullptr;
    return button && Utility::getNodeTouchRect(button).containsPoint(point);
}

bool RoleSkillLayer::ccTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    if (!acceptsTouches) {
        if (touchOnDialogButton(kGiftDialogTag, 4, point)) {
            HandleOpenConfirm();
        } else if (touchOnDialogButton(kGiftDialogTag, 5, point)) {
            HandleOpenCancel();
        } else if (touchOnDialogButton(kLockDialogTag, 4, point)) {
            HandleLockConfirm();
        } else if (touchOnDialogButton(kLockDialogTag, 5, point)) {
            HandleLockCancel();
        }
        return true;
    }
    isPulsing = false;
    dragSlot = -1;
    bool learnedHit = false;
    for (int id = 1; id <= 40; ++id) {
        if (!toScreen(gridRect(id)).containsPoint(point)) continue;
        tappedSkill = id;
        if (!HadLearn(id)) {
            dragSkill = id;
            touchDownPoint = point;
            learnedHit = true;
        }
        break;
    }
    for (int k = 0; k < 6 && hero; ++k) {
        if (!toScreen(slotRect(k)).containsPoint(point)) continue;
        if (k < hero->getSkillGrid()) {
            dragSlot = k;
            dragSkill = hero->getSkillTypeList()[static_cast<std::size_t>(k)];
            return true;
        }
        lockState = 3;
        acceptsTouches = false;
        auto* lock = dynamic_cast<engine::Sprite*>(getChildByTag(kSlotTagBase + 5));
        Utility::handleBtnCallBack(kPressAction, lock, this, &RoleSkillLayer::SkillLock, Utility::kKeepAnchor, "UI_click.wav");
        break;
    }
    if (!learnedHit) dragSkill = 0;
    return true;
}

void RoleSkillLayer::ccTouchMoved(engine::Touch* touch) {
    if (!acceptsTouches || dragSkill <= 0 || dragSprite == nullptr || hero == nullptr) return;
    const engine::Point point = touch->getLocation();
    if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(iconPath(dragSkill))) {
        dragSprite->setTexture(texture);
    }
    dragSprite->setPosition(convertToNodeSpace(point));
    dragSprite->setVisible(true);
    isDragging = true;
    if (!isPulsing && (std::abs(point.x - touchDownPoint.x) > 3 || std::abs(point.y - touchDownPoint.y) > 3)) {
        dragSprite->setScale(1.0f);
        dragSprite->stopAllActions();
        engine::ScaleBy* pulse = engine::ScaleBy::create(0.1f, 1.1f);
        dragSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(pulse, pulse->reverse())));
        isPulsing = true;
    }
    removeChildByTag(kSlotHighlightTag, true);
    const int k = slotUnder(point);
    if (k >= 0 && (k < 5 || hero->getSkillGrid() == 6)) {
        if (engine::Sprite* highlight = engine::Sprite::create("skill/icon/skill/chooseSkill.png")) {
            highlight->setPositionInPixels({static_cast<float>(302 + offsetX + 75 * k), static_cast<float>(210 + offsetY)});
            addChild(highlight, 98, kSlotHighlightTag);
        }
    }
}

void RoleSkillLayer::ccTouchEnded(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    const engine::RefPtr<RoleSkillLayer> keep(this);
    handleTouchSpritePool(point);
    if (getParent() == nullptr || hero == nullptr) return;
    std::array<int, 6>& slots = hero->getSkillTypeList();
    if (isDragging) {
        const int k = slotUnder(point);
        if (k >= 0) {
            if (isTeachStatus) completeLoadSkill();
            const auto target = static_cast<std::size_t>(k);
            if (dragSlot < 0) {
                for (std::size_t j = 0; j < 6; ++j) {
                    if (slots[j] != dragSkill) continue;
                    slots[j] = -1;
                    if (slotSprites[j]) slotSprites[j]->setVisible(false);
                    break;
                }
                if (slotSprites[target]) {
                    slotSprites[target]->setTexture(dragSprite->getTexture());
                    slotSprites[target]->setVisible(true);
                }
                slots[target] = dragSkill;
            } else {
                const auto from = static_cast<std::size_t>(dragSlot);
                engine::Sprite* fromSprite = slotSprites[from];
                engine::Sprite* toSprite = slotSprites[target];
                if (fromSprite && toSprite && from != target) {
                    const engine::Point fromAt = fromSprite->getPositionInPixels();
                    fromSprite->setPositionInPixels(toSprite->getPositionInPixels());
                    toSprite->setPositionInPixels(fromAt);
                    fromSprite->setTag(kSlotTagBase + k);
                    toSprite->setTag(kSlotTagBase + dragSlot);
                    std::swap(slotSprites[from], slotSprites[target]);
                }
                slots[from] = slots[target];
                slots[target] = dragSkill;
            }
            engine::AudioEngine::getInstance().playEffect("sound/skillequip.mp3");
            dragSprite->stopAllActions();
            dragSprite->setVisible(false);
        } else {
            if (dragSlot >= 0) {
                slots[static_cast<std::size_t>(dragSlot)] = -1;
                if (slotSprites[static_cast<std::size_t>(dragSlot)]) slotSprites[static_cast<std::size_t>(dragSlot)]->setVisible(false);
            }
            const int id = dragSkill;
            dragSprite->setScale(1.0f);
            dragSprite->stopAllActions();
            const engine::Point home = GameTools::RQ_POINT_PIXELS_TO_POINTS(
                {static_cast<float>(131 + 71 * ((id - 1) % 10)), static_cast<float>(506 - 71 * ((id - 1) / 10))});
            const engine::Point base = scriptRoot ? scriptRoot->getPosition() : engine::Point{};
            dragSprite->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.2f, {home.x + base.x, home.y + base.y}),
                engine::CallFunction::create(this, &RoleSkillLayer::setSelectSpriteVisible)));
        }
        removeChildByTag(kSlotHighlightTag, true);
        dragSkill = 0;
    } else if (!isTeachStatus) {
        if (tappedSkill > 0) {
            const int id = tappedSkill;
            Utility::handleBtnCallBack(kPressAction, skillIcons[static_cast<std::size_t>(id - 1)], this,
                                       Utility::PressHandler([this, id] { creatSkillInforPanel(nullptr, id); }),
                                       Utility::kKeepAnchor, "UI_click.wav");
            tappedSkill = 0;
        }
        if (dragSlot >= 0 && slotSprites[static_cast<std::size_t>(dragSlot)] &&
            slotSprites[static_cast<std::size_t>(dragSlot)]->isVisible()) {
            const int id = slots[static_cast<std::size_t>(dragSlot)];
            Utility::handleBtnCallBack(kPressAction, slotSprites[static_cast<std::size_t>(dragSlot)], this,
                                       Utility::PressHandler([this, id] { creatSkillInforPanel(nullptr, id); }),
                                       Utility::kKeepAnchor, "UI_click.wav");
            dragSlot = -1;
        }
    }
    if (engine::Node* dialog = getChildByTag(kGiftDialogTag)) {
        for (int id : giftCandidates) {
            auto* icon = dynamic_cast<engine::Sprite*>(dialog->getChildByTag(id + 10000));
            if (icon == nullptr || !Utility::getNodeTouchRect(icon).containsPoint(point)) continue;
            if (giftHighlight) giftHighlight->removeFromParent(true);
            giftHighlight = engine::Sprite::create("skill/icon/skill/shine.png");
            if (giftHighlight) {
                const engine::Size size = icon->getContentSizeInPixels();
                giftHighlight->setPositionInPixels({size.width / 2, size.height / 2});
                icon->addChild(giftHighlight, -1);
            }
            break;
        }
    }
    tappedSkill = 0;
    isDragging = false;
    isPulsing = false;
}

void RoleSkillLayer::pressEffect(engine::Node* node, void (RoleSkillLayer::*handler)()) {
    Utility::handleBtnCallBack(dynamic_cast<engine::Sprite*>(node), this, handler, Utility::kKeepAnchor, "UI_click.wav");
}

void RoleSkillLayer::handleTouchSpritePool(engine::Point point) {
    if (!acceptsTouches || isTeachStatus) return;
    for (const TouchRect& rect : touchRects) {
        if (!rect.rect.containsPoint(point)) continue;
        switch (rect.tag) {
            case 0:
                if (!isResetting) pressEffect(rect.node, &RoleSkillLayer::handleBack);
                break;
            case 1:
                if (!isResetting && resetReady) {
                    resetCooldown = 0;
                    resetReady = false;
                    pressEffect(Utility::getNodeByTag(this, "0,1,6", 0), &RoleSkillLayer::touchReset);
                }
                break;
            case 2:
                if (hero && hero->getGiftList().size() <= 2) {
                    giftHighlight = nullptr;
                    acceptsTouches = false;
                    pressEffect(Utility::getNodeByTag(this, "0,1,10", 0), &RoleSkillLayer::OpenGift);
                }
                break;
            case 99:
                pressEffect(rect.node, &RoleSkillLayer::handleRoleSkillHelp);
                break;
            default:
                break;
        }
        return;
    }
}

// --- the tutorial ---

engine::Rect RoleSkillLayer::teachHole(const std::string& script) const {
    // The slots' and the grid's own touch areas (where a drop lands, where a drag starts) and the
    // slots as drawn: a locked slot's picture stands right of its area.
    engine::Rect area;
    const auto take = [&area](const engine::Rect& rect) {
        if (area.size.width <= 0) {
            area = rect;
            return;
        }
        const float left = std::min(area.getMinX(), rect.getMinX()), bottom = std::min(area.getMinY(), rect.getMinY());
        area = {left, bottom, std::max(area.getMaxX(), rect.getMaxX()) - left,
                std::max(area.getMaxY(), rect.getMaxY()) - bottom};
    };
    if (script == "teach_skill_4.plist") {
        for (int k = 0; k < 6; ++k) {
            take(toScreen(slotRect(k)));
            if (slotSprites[static_cast<std::size_t>(k)]) take(Utility::getNodeTouchRect(slotSprites[static_cast<std::size_t>(k)]));
        }
    } else if (script == "teach_skill_8.plist") {
        for (int id = 1; id <= 40; ++id) take(toScreen(gridRect(id)));
    }
    return area;
}

void RoleSkillLayer::addTeachLayer(const std::string& script, void (RoleSkillLayer::*next)()) {
    TeachLayer* overlay = TeachLayer::layerWithScript(this, script);
    if (overlay == nullptr) return;
    overlay->setHoleFinder([this](const std::string& name) { return teachHole(name); });
    overlay->setDragFinder([this](const std::string& name) -> TeachLayer::Drag {
        // A learnt skill onto slot 1, the only slot that takes a drop during the tutorial.
        const int chosen = name == "teach_skill_8.plist" ? teachSkill() : 0;
        if (chosen == 0) return {};
        return {toScreen(gridRect(chosen)), toScreen(slotRect(kTeachSlot))};
    });
    if (next) overlay->setEndCallBack(this, next);
    addChild(overlay, TeachLayer::kZOrder, TeachLayer::kTag);
}

void RoleSkillLayer::showTeachAllSkill() {
    addTeachLayer("teach_skill_3.plist", &RoleSkillLayer::showTeachSixSkill);
    engine::Node* overlay = getChildByTag(TeachLayer::kTag);
    for (int n = 1; n <= 40 && overlay; ++n) {
        if (engine::Sprite* copy = engine::Sprite::create(iconPath(n))) {
            copy->setPositionInPixels({static_cast<float>(163 + offsetX + 71 * ((n - 1) % 10)),
                                       static_cast<float>(570 + offsetY - 71 * ((n - 1) / 10))});
            overlay->addChild(copy, 100);
        }
    }
    if (auto* teach = dynamic_cast<TeachLayer*>(overlay)) teach->keepBoxClear();
}

void RoleSkillLayer::showTeachSixSkill() {
    addTeachLayer("teach_skill_4.plist", &RoleSkillLayer::showTeachDragSkill);
    engine::Node* overlay = getChildByTag(TeachLayer::kTag);
    if (overlay == nullptr || hero == nullptr) return;
    // Copies over the dimmer stand exactly on the slots and frames the screen drew, so that the
    // strip shows once.
    for (int k = 0; k < 6; ++k) {
        const engine::Sprite* slot = slotSprites[static_cast<std::size_t>(k)];
        engine::Sprite* copy = k < hero->getSkillGrid() ? slotSpriteFor(k) : Utility::spriteWithSpriteFile("skill-ui.sprite", "clip3");
        if (copy && slot) {
            copy->setAnchorPoint(slot->getAnchorPoint());
            copy->setPosition(slot->getPosition());
            copy->setVisible(slot->isVisible());
            overlay->addChild(copy, 100, kSlotTagBase + k);
        }
        if (engine::Sprite* frame = slotFrameSprite(k)) overlay->addChild(frame, 99);
    }
    if (auto* teach = dynamic_cast<TeachLayer*>(overlay)) teach->keepBoxClear();
}

// A slot's frame where buildSlots puts it.
engine::Sprite* RoleSkillLayer::slotFrameSprite(int k) const {
    engine::Sprite* frame = Utility::spriteWithSpriteFile("skill-ui.sprite", "clip2");
    if (frame == nullptr) return nullptr;
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPositionInPixels({static_cast<float>(302 + offsetX + 75 * k), static_cast<float>(210 + offsetY)});
    return frame;
}

int RoleSkillLayer::teachSkill() const {
    if (hero == nullptr) return 0;
    // A learnt skill not in a slot yet, else the first learnt one.
    const std::array<int, 6>& slots = hero->getSkillTypeList();
    int chosen = 0;
    for (int id = 40; id >= 1; --id) {
        if (HadLearn(id)) continue;
        if (chosen == 0 || std::find(slots.begin(), slots.end(), id) == slots.end()) chosen = id;
    }
    return chosen;
}

void RoleSkillLayer::placeTeachSkillForPlayer() {
    const int chosen = teachSkill();
    if (chosen == 0 || hero == nullptr || kTeachSlot >= hero->getSkillGrid()) {
        // Nothing to place: the step is over all the same, and so is the tutorial.
        if (engine::Node* overlay = getChildByTag(TeachLayer::kTag)) overlay->setVisible(false);
        completeTeachSkill();
        return;
    }
    std::array<int, 6>& slots = hero->getSkillTypeList();
    for (std::size_t j = 0; j < slots.size(); ++j) {
        if (slots[j] != chosen || j == static_cast<std::size_t>(kTeachSlot)) continue;
        slots[j] = -1;
        if (slotSprites[j]) slotSprites[j]->setVisible(false);
    }
    slots[kTeachSlot] = chosen;
    if (engine::Sprite* slot = slotSprites[kTeachSlot]) {
        if (engine::Texture2D* icon = engine::TextureCache::getInstance().addImage(iconPath(chosen))) slot->setTexture(icon);
        slot->setVisible(true);
    }
    completeLoadSkill();
}

void RoleSkillLayer::showTeachDragSkill() {
    // The drag step ends by itself only when its script cannot be read (its area lets the touch
    // through): with no hand to follow, the skill is placed for the player.
    addTeachLayer("teach_skill_8.plist", &RoleSkillLayer::placeTeachSkillForPlayer);
    auto* overlay = dynamic_cast<TeachLayer*>(getChildByTag(TeachLayer::kTag));
    if (overlay == nullptr || teachSkill() == 0) {
        placeTeachSkillForPlayer();
        return;
    }
    // The slot the words name shows over the dimmer, framed, where the hand drops the skill.
    if (engine::Sprite* frame = slotFrameSprite(kTeachSlot)) overlay->addChild(frame, 99);
    if (engine::Sprite* highlight = engine::Sprite::create("UIImages/teachImages/teach_frame.png")) {
        const engine::Rect slot = GameTools::RQ_RECT_PIXELS_TO_POINTS(slotRect(kTeachSlot));
        const engine::Size picture = highlight->getContentSize();
        highlight->setPosition({slot.getMidX(), slot.getMidY()});
        if (picture.width > 0 && picture.height > 0) {
            highlight->setScaleX((slot.size.width + 12) / picture.width);
            highlight->setScaleY((slot.size.height + 12) / picture.height);
        }
        overlay->addChild(highlight, 101);
    }
    overlay->keepBoxClear();
}

void RoleSkillLayer::completeLoadSkill() {
    if (engine::Node* overlay = getChildByTag(TeachLayer::kTag)) overlay->setVisible(false);
    addTeachLayer("teach_skill_10.plist", &RoleSkillLayer::completeTeachSkill);
}

void RoleSkillLayer::completeTeachSkill() {
    RQDataBase::sharedDataBase()->setTeachRecord(4);
    handleBack();
}
