/*
 * Sizes a celebration box from its content, decorates it layer by layer, then places it in the
 * panel with a dimming layer and one firework at the window's centre. The content must already
 * have its width and position, since both are read for the box's size. Nothing here handles
 * touches: the caller gets the button back for that. FireworkShow is separate and keeps its own
 * clock, which advances only by the dt passed to tick.
 */
#include "src/widgets/celebration_box.h"

#include <cstdio>
#include <cstdlib>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"
#include "src/core/game_tools_words.h"
#include "src/core/utility_words.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/widget_parts.h"

namespace widgets {

namespace {

// Null when the system cannot be created, so both callers test the result. A finished system takes
// itself off its parent, so nobody has to keep a pointer to it.
engine::ParticleSystem* firework(const char* file) {
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (particles) particles->setAutoRemoveOnFinish(true);
    return particles;
}

}  // namespace

engine::Sprite* createCelebrationBox(engine::Layer* panel, RQLabelPanel* content, CelebrationStyle style) {
    const int w = content->getWidth() + 40;
    // The height comes from the content's y position, not from its own height: y 280 gives a box
    // 300 high, and a content width of 300 gives 340.
    const int h = static_cast<int>(content->getPositionInPixels().y) + 20;
    const float halfW = static_cast<float>(w / 2);
    engine::Layer* box = engine::Layer::createUnsized();
    box->setContentSizeInPixels({static_cast<float>(w), static_cast<float>(h)});

    engine::Sprite* light = imageSprite("UIImages/rewardlight.png");
    light->setPositionInPixels({halfW, static_cast<float>(h / 2)});
    light->setScale(5.0f);
    // Each repetition turns 2 degrees in 0.01 s, nominally 200 degrees a second.
    light->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.01f, 2)));
    box->addChild(light, 0);

    engine::Sprite* back = imageSprite("UIImages/LevelUp/levelUpBG.png");
    back->setAnchorPoint({0.5f, 0});
    const engine::Size backSize = back->getContentSizeInPixels();
    // A picture without a size would make the divisions below fail, so it keeps its own scale. A
    // picture 170 wide in a box 340 wide is stretched by 2.
    if (backSize.width > 0 && backSize.height > 0) {
        back->setScaleX(static_cast<float>(w) / backSize.width);
        back->setScaleY(static_cast<float>(h) / backSize.height);
    }
    back->setPositionInPixels({halfW, 0});
    box->addChild(back, 0);

    // All of the box's children have z 0, so the order of adding decides what covers what: the
    // content must come after the light and the background.
    box->addChild(content, 0);

    engine::Sprite* top = imageSprite("UIImages/LevelUp/levelUpT.png");
    top->setPositionInPixels({halfW, static_cast<float>(h)});
    box->addChild(top, 0);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* half = imageSprite("UIImages/LevelUp/levelUpD.png");
        // The anchor is the lower right corner, so the first half reaches left from the middle.
        // The second, mirrored about the same anchor, reaches right.
        half->setAnchorPoint({1, 0});
        half->setPositionInPixels({halfW, -40});
        if (i == 1) half->setScaleX(-1);
        box->addChild(half, 0);
    }

    engine::Sprite* button = buttonOf("buy-1.sprite", "clip4", widgets::kRoundedButtonPixels);
    // Only the top tenth of the button lies above y 5: one 50 high spans -40 to 10, across the
    // box's lower edge.
    button->setAnchorPoint({0.5f, 0.9f});
    button->setPositionInPixels({halfW, 5});
    const std::string word = Utility::getWordWithFile("customWord.plist", "confirm");
    // Both captions stand in the middle of the button. The grade-up's lower-left corner at (10, 15)
    // suits a button about as small as its caption; ours is the level-up's wider one, on which that
    // corner put the caption on the top-left edge.
    const bool levelUp = style == CelebrationStyle::LevelUp;
    engine::LabelTTF* caption = levelUp
                                    ? GameTools::createWord(word, "Helvetica-Bold", custom_font_size[6], {255, 248, 214})
                                    : GameTools::createWord(word, "Helvetica-Bold", custom_font_size[8], {211, 176, 109});
    const engine::Size size = button->getContentSizeInPixels();
    caption->setPositionInPixels({size.width / 2, size.height / 2});
    button->addChild(caption);
    box->addChild(button, 0);

    panel->addChild(box, 0, 999);
    // Starting at 0 keeps the box from showing at full size before the first action step. It then
    // overshoots to 2.1 and settles at 1 after 0.31 s in all.
    box->setScale(0);
    box->runAction(engine::Sequence::create(engine::ScaleTo::create(0.01f, 0.1f), engine::ScaleTo::create(0.2f, 2.1f),
                                            engine::ScaleTo::create(0.1f, 1.0f)));
    engine::AudioEngine::getInstance().playEffect("sound/lUpB.mp3");

    const engine::Size window = winSizeInPixels();
    // LayerColor takes its size in points, while the positions here are in pixels. At z -1 it lies
    // behind the box, and the firework at z 100 lies in front.
    const engine::Size dim = GameTools::RQ_SIZE_PIXELS_TO_POINTS(window);
    panel->addChild(engine::LayerColor::create({0, 0, 0, 220}, dim.width, dim.height), -1);
    if (engine::ParticleSystem* centre = firework("UIImages/LevelUp/yanhua 3.plist")) {
        centre->setPositionInPixels({window.width / 2, window.height / 2});
        panel->addChild(centre, 100);
    }
    const float lowerY = style == CelebrationStyle::LevelUp ? 0.25f : 0.16666667f;
    // In a window of 960 by 640 this is (320, 160) for a level-up and about (320, 107) for a
    // grade-up.
    box->setPositionInPixels({window.width * 0.33333334f, window.height * lowerY});
    return button;
}

void FireworkShow::tick(engine::Layer* panel, float dt) {
    elapsed += dt;
    // At most one firework starts per call, however long the frame was.
    if (elapsed <= next || shown >= 7) return;
    ++shown;
    // The count is already raised here, so fireworks 1, 3, 5 and 7 use the first file and 2, 4 and
    // 6 the second.
    const char* file = shown % 2 == 1 ? "UIImages/LevelUp/yanhua 5.plist" : "UIImages/LevelUp/yanhua 3.plist";
    // Counted from now, not from the missed due time: a first tick at 1.4 s sets the next to 1.7
    // s, so delays are not caught up.
    next = elapsed + 0.3f;
    // Drawn before the file is loaded, so a firework that fails still uses two random numbers, its
    // turn and its "run" line.
    const long r1 = lrand48();
    const long r2 = lrand48();
    if (engine::ParticleSystem* particles = firework(file)) {
        particles->setStartColor({100.0f / 255, 0, 100.0f / 255, 1});
        particles->setEndColor({100.0f / 255, 100.0f / 255, 0, 1});
        // The remainders are 0 to 699 and 0 to 299, so x lies in 201 to 900 and y in 201 to 500.
        particles->setPositionInPixels({static_cast<float>(900 - r1 % 700), static_cast<float>(500 - r2 % 300)});
        panel->addChild(particles, 100);
    }
    std::puts("run");
}

}  // namespace widgets
