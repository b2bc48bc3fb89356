/*
 * Runs the level-up celebration from building its content to leaving the screen. The constructor
 * fills a label panel, wraps it in the celebration box and schedules run(), which ticks the
 * fireworks and starts the title animation once; that animation's end callbacks lead to
 * playTitleEffects() and then removeEffects(). Touches act on release and either open a skill
 * popup or call dismiss(). There the hero is asked for another level, and the answer decides
 * whether a new panel takes over or the closing steps run, ending in replaceScene().
 */
#include "src/widgets/level_up_panel.h"

#include <cstdlib>
#include <string>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/director/transition_scene.h"
#include "engine/resources/animation.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/button_feedback.h"
#include "src/core/name_families.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/celebration_box.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/skill_infor_panel.h"
#include "src/widgets/widget_parts.h"
#include "src/core/links/front_screen_links.h"
#include "src/core/links/hub_screen_links.h"
#include "src/core/links/tower_links.h"

namespace {

constexpr int kContentWidth = 321;
constexpr float kEffectSeconds = 7.0f / 12.0f;  // 0.5833333 s
// The loading hub's code for the saved dice board (SceneCode::BoardResume, which this layer
// cannot include).
constexpr int kLoadingSavedBoard = 4;

engine::Sprite* frameSprite(const std::string& frameName) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    // An unknown frame name gives an empty sprite, so callers can use the result without a null
    // check.
    return sprite ? sprite : engine::Sprite::create();
}


engine::LabelTTF* boxedLabel(const std::string& text, int widthPixels, int fontSize) {
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({static_cast<float>(widthPixels), 0});
    return engine::LabelTTF::create(text, "Helvetica", static_cast<float>(fontSize), box, engine::TextAlignment::Left);
}

}  // namespace

RQLevelUpPanel::RQLevelUpPanel(std::vector<int> report, SettlementLayer* settlementLayer, bool changeSceneFlag)
    : settlement(settlementLayer), changeScene(changeSceneFlag), report_(std::move(report)) {
    init();
    // Brings the report to exactly three values so the indexing below is valid: {5} becomes {5,
    // -1, -1}, and anything beyond the third is dropped.
    report_.resize(3, -1);
    learnedSkillId = report_[0];
    masteredSkillId = report_[1];
    // Has to come before the first frameSprite() call, which looks frames up by name in this
    // cache.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/LevelUp/levelup.plist");

    contentPanel = new RQLabelPanel(kContentWidth, 4);
    // With row space 4 these five empty lines move the title 20 pixels down.
    for (int i = 0; i < 5; ++i) contentPanel->addEnter();

    titleSprite = frameSprite("lup");
    contentPanel->addSpriteWithSprite(titleSprite, 70, 10);
    // The panel places sprites by their top-left corner, so the anchor moves to the middle only
    // afterwards; the title then grows from its centre.
    Utility::setExistSpriteAnchorPoint(titleSprite, {0.5f, 0.5f});
    // Must follow addSpriteWithSprite(), which multiplies the size by the scale. At scale 0 the
    // title's line would be only as high as its offset of 10.
    titleSprite->setScale(0);
    contentPanel->addEnter();

    const std::string title = widgets::fillNumber(Utility::getWordWithFile("levelUp.plist", "title"), report_[2], 127);
    engine::LabelTTF* titleLabel = boxedLabel(title, 300, iFontSize[20]);
    titleLabel->setColor({254, 208, 1});
    contentPanel->addLabelTTFWithLabel(titleLabel, 10, 0, false);

    // A negative id means no such skill. Its frame pointer then stays null, which the star below
    // and the touch code test for.
    if (learnedSkillId >= 0) addSkill(learnedSkillId, "learnedSkill", learnedSkillFrame);
    if (masteredSkillId >= 0) addSkill(masteredSkillId, "specSkill", masteredSkillFrame);
    if (masteredSkillFrame) {
        engine::Sprite* star = widgets::imageSprite("skill/icon/skill/star.png");
        star->setScale(0.8f);
        star->setAnchorPoint({0, 0});
        star->setPosition(masteredSkillFrame->getPosition());
        // The frame's parent is the skill icon, so the star moves with the icon and lies in front
        // of it.
        masteredSkillFrame->getParent()->addChild(star, 101);
    }

    // The content hangs below the panel's origin, so the origin is raised by the full height plus
    // 10: a height of 250 gives y = 260. The height is final only once both skills have been
    // added.
    contentPanel->setPositionInPixels({20, static_cast<float>(contentPanel->getHeight() + 10)});
    CreatePanel();

    fireworks = widgets::FireworkShow();
    schedule(&RQLevelUpPanel::run);
    setTag(kTag);
    endTarget = nullptr;
    endCallback = nullptr;
}

RQLevelUpPanel::~RQLevelUpPanel() { widgets::releaseChildrenAndTextures(this); }

// The frame is passed by reference so that one routine can fill either the learned or the mastered
// member, which later serves as the touch area.
void RQLevelUpPanel::addSkill(int skillId, const char* wordKey, engine::Sprite*& frame) {
    contentPanel->addLine({81, 47, 0}, 0);
    contentPanel->addLine({81, 47, 0}, 0);
    const int size = iLanguage == 5 ? iFontSize[20] : fontSize;
    engine::LabelTTF* label = boxedLabel(Utility::getWordWithFile("levelUp.plist", wordKey), 215, size);
    // The gap of 10 and the label box of 215 leave 96 of the 321 pixels, so the icon follows on
    // the same line.
    contentPanel->addLabelTTFWithLabel(label, 10, 0, false);

    engine::Sprite* icon = widgets::imageSprite(name_families::kSkillIcon.name(skillId));
    frame = widgets::imageSprite("UIImages/skillkuang.png");
    frame->setPositionInPixels({34, 33});
    // Order -1 draws the frame behind its parent icon.
    icon->addChild(frame, -1);
    contentPanel->addSpriteWithSprite(icon, 0, 20);
    for (int i = 0; i < 3; ++i) contentPanel->addEnter();
}

void RQLevelUpPanel::CreatePanel() {
    confirmButton = widgets::createCelebrationBox(this, contentPanel, widgets::CelebrationStyle::LevelUp);
}

void RQLevelUpPanel::run(float dt) {
    fireworks.tick(this, dt);
    // Waits until more than a second has elapsed. titlePopped keeps later ticks from starting the
    // animation again while it is running.
    if (fireworks.elapsed > 1.0f && !titlePopped && titleSprite->getScale() < 0.001f) {
        titlePopped = true;
        // The title jumps to five times its size, shrinks to half and settles at 1. That takes
        // 0.31 seconds, after which playTitleEffects() is called.
        titleSprite->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.01f, 5.0f), engine::ScaleTo::create(0.1f, 0.5f), engine::ScaleTo::create(0.2f, 1.0f),
            engine::CallFunction::create(this, &RQLevelUpPanel::playTitleEffects)));
        engine::AudioEngine::getInstance().playEffect("sound/lUpE.mp3");
    }
}

void RQLevelUpPanel::playTitleEffects() {
    const engine::Size window = widgets::winSizeInPixels();
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create("UIImages/LevelUp/lvup.plist")) {
        particles->setAutoRemoveOnFinish(true);
        particles->setPositionInPixels({window.width / 2, window.height / 2 + 80});
        addChild(particles, 100);
    }
    engine::Sprite* glow = frameSprite("lup2");
    glow->setPositionInPixels({90, 25});
    glow->setOpacity(128);
    // The tags 1001 for the glow and 1002 for the sweep are how removeEffects() finds the two
    // sprites again.
    titleSprite->addChild(glow, 100, 1001);
    glow->runAction(engine::Sequence::create(engine::FadeIn::create(kEffectSeconds), engine::FadeOut::create(kEffectSeconds)));

    engine::Sprite* sweep = frameSprite("light01");
    sweep->setPositionInPixels({90, -160});
    titleSprite->addChild(sweep, 100, 1002);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 7; ++i) {
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance().spriteFrameByName(name_families::kLevelUpLight.name(i))) {
            // Missing frames are skipped, and the others share the same total time: seven frames
            // last 1/12 second each, five last 7/60.
            frames.push_back(frame);
        }
    }
    // Without a single frame a delay of equal length takes the animation's place, so the sequence
    // still reaches removeEffects().
    engine::Action* show = frames.empty()
                               ? static_cast<engine::Action*>(engine::Delay::create(kEffectSeconds))
                               : engine::Animate::create(
                                     engine::Animation::createWithSpriteFrames(frames, kEffectSeconds / frames.size()),
                                     false);
    sweep->runAction(engine::Sequence::create(show, engine::CallFunction::create(this, &RQLevelUpPanel::removeEffects)));
}

void RQLevelUpPanel::removeEffects() {
    titleSprite->removeChildByTag(1002, true);
    if (engine::Node* glow = titleSprite->getChildByTag(1001)) {
        glow->runAction(engine::Sequence::create(engine::FadeIn::create(0.25f), engine::FadeOut::create(0.25f)));
    }
}

void RQLevelUpPanel::setEndCallBack(engine::Ref* target, std::function<void()> callback) {
    endTarget = target;
    endCallback = std::move(callback);
}

void RQLevelUpPanel::onEnter() {
    // Registered only while the panel is on stage and removed again in onExit(). The last argument
    // makes it swallow the touches it claims, and ccTouchBegan() claims each one, so layers asked
    // later get none.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQLevelUpPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool RQLevelUpPanel::ccTouchBegan(engine::Touch* touch) {
    if (widgets::rectHolds(Utility::getNodeTouchRect(confirmButton), touch->getLocation())) {
        // Only the press feedback happens here. The action waits for the release, so sliding off
        // the button cancels it.
        Utility::handleBtnCallBack(confirmButton, nullptr, Utility::PressHandler(), Utility::kKeepAnchor, "UI_click.wav");
    }
    return true;
}

void RQLevelUpPanel::ccTouchMoved(engine::Touch* /*touch*/) {}

void RQLevelUpPanel::ccTouchEnded(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    if (widgets::rectHolds(Utility::getNodeTouchRect(confirmButton), point)) {
        // Only the point of release counts. The confirm button is tested first, and a frame that
        // was not created is passed over.
        dismiss();
    } else if (learnedSkillFrame && widgets::rectHolds(Utility::getNodeTouchRect(learnedSkillFrame), point)) {
        openSkillPopup(learnedSkillId);
    } else if (masteredSkillFrame && widgets::rectHolds(Utility::getNodeTouchRect(masteredSkillFrame), point)) {
        openSkillPopup(masteredSkillId);
    }
}

void RQLevelUpPanel::openSkillPopup(int skillId) {
    // Removes an open popup first, so at most one is shown at a time.
    removeChildByTag(kSkillPopupTag, true);
    addChild(new RQSkillInforPanel(skillId), 104, kSkillPopupTag);
}

void RQLevelUpPanel::dismiss() {
    // Removing the panel may free it; everything below still reads its fields.
    engine::RefPtr<RQLevelUpPanel> keepAlive(this);
    // Parent and z order are read before the removal, since the chained panel needs both and a
    // removed node no longer has a parent.
    engine::RefPtr<engine::Node> parent(getParent());
    const int z = getZOrder();
    removeFromParent(true);

    RQDataBase* data = RQDataBase::sharedDataBase();
    RQHero* hero = data->getHero();
    // Adding 0 experience only asks whether what is left over reaches another level. A result of
    // three or more values is the next report; without a hero the empty vector ends the chain.
    const std::vector<int> next = hero ? hero->addExp(0) : std::vector<int>();
    if (next.size() >= 3) {
        auto* chained = new RQLevelUpPanel(next, settlement, changeScene);
        chained->autorelease();
        // The callback is handed on instead of called, and the return below skips the closing
        // steps, so both wait for the last panel.
        if (endTarget) chained->setEndCallBack(endTarget, endCallback);
        if (parent) parent->addChild(chained, z, kChainedTag);
        return;
    }

    if (endTarget && endCallback) endCallback();
    const int level = hero ? hero->getLevel() : 0;
    // Level 22 is the first to pass, and the saved flag keeps the tower from being opened a second
    // time.
    if (!data->getIsOpenTower() && level > 21) {
        RQUserDefault::SaveCounter batch;
        hubScreenLinks().addUnLockSt(1, 7);
        data->saveIsOpenTower(true);
        data->saveEnterTowerTimes(2);
        engine::log("解锁试炼之塔");
    }
    // True for levels 1, 11, 21 and so on. A missing hero gives level 0, where the remainder is
    // -1, so no prompt appears.
    if ((level - 1) % 10 == 0 && !isTeachStatus) {
        // A prompt already on the parent stays as it is, and no scene change starts from here.
        if (parent && parent->getChildByTag(kPromptTag)) return;
        engine::Node* prompt = nullptr;
        if (parent) {
            // The prompt holds the panel until it has called back.
            prompt = towerLinks().teachLayerWithScript(parent.get(), "10level_prompt.plist",
                                                       [keepAlive] { keepAlive->handleReplaceScene(); });
        }
        if (prompt) {
            if (auto* label = dynamic_cast<engine::LabelTTF*>(Utility::getNodeByTag(prompt, std::string("2,3"), 0))) {
                // Puts the level reached in place of the "@" in the prompt's text.
                label->setString(GameTools::replaceString(label->getString(), "@", GameTools::intToString(level)));
            }
            parent->addChild(prompt, kPromptZ, kPromptTag);
            return;
        }
    }
    // Also reached when no prompt could be created, so the scene change does not depend on it.
    replaceScene();
}

void RQLevelUpPanel::handleReplaceScene() { replaceScene(); }

void RQLevelUpPanel::replaceScene() {
    // Without the flag the current scene stays, and dismissing has only removed the panel and run
    // the steps above.
    if (!changeScene) return;
    engine::Scene* scene = nullptr;
    if (isTeachStatus) {
        towerLinks().setTeachFinishFight(true);
        scene = towerLinks().teachTmpScene();
    } else {
        scene = frontScreenLinks().loadingScene(kLoadingSavedBoard, nullptr);
    }
    if (scene) engine::Director::shared()->replaceScene(engine::TransitionFade::create(0.5f, scene));
}
