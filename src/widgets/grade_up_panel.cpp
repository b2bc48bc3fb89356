/*
 * Builds the celebration for a new grade and runs it until the player confirms. The constructor
 * fills a label panel row by row, places it by its finished height, and CreatePanel then hands it
 * to the shared celebration box, which gives back the confirm button. From then on the scheduled
 * run drives the fireworks and the single pop of the title, while the touch methods claim every
 * touch and close the panel on a release over confirmArea. An end callback has to be set before
 * that release.
 */
#include "src/widgets/grade_up_panel.h"

#include <algorithm>
#include <string>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/director/touch_dispatcher.h"
#include "engine/resources/sprite_frame_cache.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/button_feedback.h"
#include "src/core/name_families.h"
#include "src/core/utility_map_layers.h"
#include "src/core/utility_nodes.h"
#include "src/core/utility_words.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"

namespace {

// Indexed by grade minus one; goldOfGrade does the range check.
constexpr int kGold[16] = {18, 20, 22, 24, 26, 28, 30, 34, 38, 42, 48, 52, 58, 62, 66, 70};

engine::LabelTTF* makeText(const std::string& text, engine::Color3B color) {
    const engine::Size box = GameTools::RQ_SIZE_PIXELS_TO_POINTS({300, 0});
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica", static_cast<float>(iFontSize[20]), box,
                                                       engine::TextAlignment::Left);
    label->setColor(color);
    return label;
}

void addText(RQLabelPanel* panel, const std::string& text, engine::Color3B color, int gap, int offsetY) {
    panel->addLabelTTFWithLabel(makeText(text, color), gap, offsetY, false);
}

// The grade's badge and the coin are clips whose picture is centred on the sprite's place, and the
// value beside each was raised to meet that middle; ours hang from the row's top, so the value is
// lowered to the middle of the icon as drawn instead of raised over the caption above.
void addTextBeside(RQLabelPanel* panel, const engine::Sprite* icon, const std::string& text, engine::Color3B color,
                   int gap) {
    engine::LabelTTF* label = makeText(text, color);
    const float iconHeight = icon != nullptr ? icon->getContentSizeInPixels().height * icon->getScaleY() : 0;
    // Half the height difference centres the text on the icon: an icon drawn 60 pixels high beside
    // a 24 pixel label gives 18. A label taller than its icon, or a null icon, would give a
    // negative offset, which is cut to 0 so the text never rises into the row above.
    const int offsetY = std::max(0, static_cast<int>((iconHeight - label->getContentSizeInPixels().height) / 2));
    panel->addLabelTTFWithLabel(label, gap, offsetY, false);
}

}  // namespace

// Grade 1 reads entry 0 and gives 18, grade 16 reads entry 15 and gives 70; grades such as 0 or 17
// give 0 instead of reading outside the table.
int RQGradeUpPanel::goldOfGrade(int grade) { return grade >= 1 && grade <= 16 ? kGold[grade - 1] : 0; }

RQGradeUpPanel::RQGradeUpPanel(int newGrade) : grade(newGrade) {
    init();
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UIImages/LevelUp/levelup.plist");
    constexpr engine::Color3B kHeading{254, 208, 1};
    constexpr engine::Color3B kValue{255, 227, 173};

    contentPanel = new RQLabelPanel(321, 4);
    for (int i = 0; i < 5; ++i) contentPanel->addEnter();
    titleSprite = widgets::imageSprite("UIImages/gradeUp.png");
    contentPanel->addSpriteWithSprite(titleSprite, 40, 10);
    Utility::setExistSpriteAnchorPoint(titleSprite, {0.5f, 0.5f});
    // Scaled to zero only after the panel has placed it at full size; run waits for this hidden
    // state before it starts the pop.
    titleSprite->setScale(0);
    contentPanel->addEnter();

    addText(contentPanel, Utility::getWordWithFile("gradeUp.plist", "grade"), kHeading, 10, 0);
    contentPanel->addEnter();
    engine::Sprite* badge =
        widgets::spriteOf(name_families::kGradeBadge.where, name_families::kGradeBadge.name(grade));
    contentPanel->addSpriteWithSprite(badge, 10, 0);
    // Names are numbered from zero while badges take the grade itself, so grade 3 pairs badge 3
    // with name 2.
    const std::string gradeName =
        Utility::getWordWithFile(name_families::kGradeName.where, name_families::kGradeName.name(grade - 1));
    addTextBeside(contentPanel, badge, gradeName, {0, 192, 255}, 20);
    contentPanel->addLine({81, 47, 0}, 0);
    contentPanel->addEnter();

    addText(contentPanel, Utility::getWordWithFile("gradeUp.plist", "rewords"), kHeading, 10, 0);
    contentPanel->addEnter();
    engine::Sprite* coin = widgets::spriteOf("gongyong1.sprite", "clip6");
    contentPanel->addSpriteWithSprite(coin, 10, 0);
    addTextBeside(contentPanel, coin, GameTools::intToString(goldOfGrade(grade)), kValue, 20);
    contentPanel->addLine({81, 47, 0}, 0);
    contentPanel->addEnter();

    addText(contentPanel, Utility::getWordWithFile("gradeUp.plist", "end"), kHeading, 10, 0);
    contentPanel->addEnter();
    // The gift is named after the grade: its name, a space and the arena's word "gift".
    addText(contentPanel, gradeName + " " + Utility::getWordWithFile("ArenaWord.plist", "gift"), kValue, 60, 0);

    // Has to follow the last row, because the position depends on the height of all the rows added
    // above.
    contentPanel->setPositionInPixels({20, static_cast<float>(contentPanel->getHeight() + 10)});
    CreatePanel();
    fireworks = widgets::FireworkShow();
    schedule(&RQGradeUpPanel::run);
    endTarget = nullptr;
    endCallback = nullptr;
}

RQGradeUpPanel::~RQGradeUpPanel() { widgets::releaseChildrenAndTextures(this); }

// The target serves only as a condition here: ccTouchEnded makes the call when both target and
// callback are set. As it is not retained, it must outlive the panel or be replaced by null.
void RQGradeUpPanel::setEndCallBack(engine::Ref* target, std::function<void()> callback) {
    endTarget = target;
    endCallback = std::move(callback);
}

void RQGradeUpPanel::CreatePanel() {
    confirmButton = widgets::createCelebrationBox(this, contentPanel, widgets::CelebrationStyle::GradeUp);
}

void RQGradeUpPanel::run(float dt) {
    fireworks.tick(this, dt);
    // The scale stays at zero until the action takes its first step, so titlePopped is what stops
    // a second start in the meantime. The pop jumps to 5 times the size, shrinks to half and
    // settles at 1, about 0.31 seconds in all.
    if (fireworks.elapsed > 1.0f && !titlePopped && titleSprite->getScale() < 0.001f) {
        titlePopped = true;
        titleSprite->runAction(engine::Sequence::create(engine::ScaleTo::create(0.01f, 5.0f),
                                                        engine::ScaleTo::create(0.1f, 0.5f),
                                                        engine::ScaleTo::create(0.2f, 1.0f)));
        engine::AudioEngine::getInstance().playEffect("sound/lUpE.mp3");
    }
}

engine::Rect RQGradeUpPanel::confirmArea() const {
    const engine::Point p = Utility::getabsolutePos(confirmButton);
    const engine::Size size = confirmButton->getContentSize();
    // With the button at (400, 200) and a size of 120 by 50, the area runs from 370 to 490 across
    // and from 150 to 200 up.
    return {p.x + 90 - size.width, p.y - size.height, size.width, size.height};
}

void RQGradeUpPanel::onEnter() {
    // Registered as swallowing, so a touch claimed in ccTouchBegan does not go on to delegates of
    // later priority.
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
    Layer::onEnter();
}

void RQGradeUpPanel::onExit() {
    engine::Director::shared()->getTouchDispatcher()->removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    Layer::onExit();
}

bool RQGradeUpPanel::ccTouchBegan(engine::Touch* touch) {
    // A press only plays the button's feedback, with an empty handler; closing waits for the
    // release.
    if (widgets::rectHolds(confirmArea(), touch->getLocation())) {
        Utility::handleBtnCallBack(confirmButton, nullptr, Utility::PressHandler(), Utility::kKeepAnchor, "UI_click.wav");
    }
    // Claimed even outside the button, which is what makes the panel modal.
    return true;
}

void RQGradeUpPanel::ccTouchMoved(engine::Touch* /*touch*/) {}

void RQGradeUpPanel::ccTouchEnded(engine::Touch* touch) {
    if (!widgets::rectHolds(confirmArea(), touch->getLocation())) return;
    // Removal may drop the last reference to the panel, and the end target and callback are
    // members read after it.
    engine::RefPtr<RQGradeUpPanel> keepAlive(this);
    removeFromParent(true);
    if (endTarget && endCallback) endCallback();
}
