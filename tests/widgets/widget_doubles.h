/*
 * Lets widgets be tested without the real dialog, text and sound code. While a SeamDoubles object
 * lives, the widgets' calls through widgetSeams() reach the functions here, which build small
 * untextured nodes with fixed tags and note button presses in one shared log. SoundLog and
 * FixtureAssets also work by lifetime, swapping the audio backend and the asset root. A test
 * creates these objects first, gets a layer from runScreen, adds its widget and taps at the point
 * centreOf returns.
 */
#pragma once

// Doubles of the core's dialog bodies, buttons, coloured text and press feedback, with the node
// layout and timing the widgets rely on, and a recorder of the sounds played.

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/notice_panel.h"
#include "src/core/links/links.h"
#include "src/widgets/widget_seams.h"
#include "tests/support/engine_harness.h"

namespace widgettest {

// Buttons are untextured 100 x 40 sprites, scaled 0.8.
inline constexpr float kButtonWidth = 100;
inline constexpr float kButtonHeight = 40;
// Marks the running feedback action, so that a second press on the same sprite can find it and be
// refused.
inline constexpr int kPressTag = 123456789;

// Accepted and refused presses are counted apart; effectFiles gets an entry for accepted ones
// only.
struct PressLog {
    int presses = 0;
    int refused = 0;
    std::vector<std::string> effectFiles;
};

// A static inside an inline function is one object for the whole program, so the doubles and the
// tests see the same log.
inline PressLog& pressLog() {
    static PressLog log;
    return log;
}

// Without a texture the size has to come from the texture rectangle. After scaling, a button
// covers 80 x 32 on screen.
inline engine::Sprite* button(const std::string& caption) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect({0, 0, kButtonWidth, kButtonHeight});
    engine::LabelTTF* label = engine::LabelTTF::create(caption, "Helvetica", 12);
    label->setPosition(kButtonWidth / 2, kButtonHeight / 2);
    sprite->addChild(label, 0, 0);
    sprite->setScale(0.8f);
    return sprite;
}

// The two flags only fill the seam's signature and change nothing here.
inline engine::Layer* bottomFrame(int width, int height, bool, bool) {
    engine::Layer* frame = engine::Layer::createUnsized();
    frame->setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return frame;
}

// Tag 1 is the confirming button in modes 0, 1 and 2, and tag 2 is cancel, in mode 0 only. Any
// other mode adds no button.
inline void addButtons(engine::Node* body, int width, int mode) {
    if (mode == 0) {
        engine::Sprite* confirm = button("confirm");
        // The scaled width, 80. In a body 400 wide, confirm goes to x 200 - 40 - 10 = 150 and
        // cancel to 250.
        const int b = static_cast<int>(kButtonWidth * 0.8f);
        confirm->setPosition(static_cast<float>(width / 2 - b / 2 - 10), 0);
        body->addChild(confirm, 0, 1);
        engine::Sprite* cancel = button("cancel");
        cancel->setPosition(static_cast<float>(width / 2 + b / 2 + 10), 0);
        body->addChild(cancel, 0, 2);
    } else if (mode == 1 || mode == 2) {
        engine::Sprite* only = button(mode == 1 ? "confirm" : "buy");
        only->setPosition(static_cast<float>(width / 2), 0);
        body->addChild(only, 0, 1);
    }
}

inline engine::Sprite* closeMark() {
    engine::Sprite* mark = engine::Sprite::create();
    mark->setTextureRect({0, 0, 30, 30});
    // Anchored at its upper-right corner, so a position given to the mark is where that corner
    // goes.
    mark->setAnchorPoint({1, 1});
    return mark;
}

// Child tags are part of the layout: 0 is the text, 1 and 2 the buttons, 3 the close mark. The
// alignment is ignored.
inline engine::Node* confirmBody(int width, int height, const std::string& text, int mode, bool close,
                                 engine::TextAlignment) {
    engine::Sprite* body = engine::Sprite::create();
    // z -1 keeps the frame behind the text and buttons.
    body->addChild(bottomFrame(width, height, close, true), -1);
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica", 12);
    label->setPosition(static_cast<float>(width / 2), static_cast<float>(height / 2));
    body->addChild(label, 0, 0);
    addButtons(body, width, mode);
    if (close) {
        engine::Sprite* mark = closeMark();
        mark->setPosition(static_cast<float>(width - 3), static_cast<float>(height - 1));
        body->addChild(mark, 0, 3);
    }
    // The body sprite has no size of its own, so its position acts as the lower-left corner. A 400
    // x 200 body goes to (280, 220), which centres it on (480, 320).
    body->setPosition(480 - static_cast<float>(width / 2), 320 - static_cast<float>(height / 2));
    return body;
}

// The same body as the confirm dialog, so tests find its children under the same tags; the last
// flag is ignored.
inline engine::Node* noticeBody(int width, int height, const std::string& text, int mode, bool close, bool) {
    return confirmBody(width, height, text, mode, close, engine::TextAlignment::Left);
}

// Coloured text: "\n" breaks the line, "<web:ADDRESS>" and "<mail:ADDRESS>" are link spans showing
// their address, numbered and recorded as the real builder does.
inline engine::Node* colouredText(const std::string& text, const std::string&, int fontSize, engine::Point, int width,
                                  bool) {
    engine::Layer* layer = engine::Layer::createUnsized();
    // The panel is child 0 of an unsized layer, and all text goes through it, so line breaking is
    // the real panel's work.
    auto* panel = new RQLabelPanel(width, 4);
    layer->addChild(panel, 0, 0);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Each round handles the plain text up to the next "<" or line break, then that mark
        // itself.
        const std::size_t mark = text.find_first_of("<\n", pos);
        const std::string plain = text.substr(pos, mark == std::string::npos ? std::string::npos : mark - pos);
        // Marks in a row leave nothing between them: "\n\n" gives two line breaks and no empty
        // label.
        if (!plain.empty()) {
            panel->addLabelTTF(plain, fontSize, {255, 255, 255}, 0, false);
        }
        if (mark == std::string::npos) {
            break;
        }
        if (text[mark] == '\n') {
            panel->addEnter();
            pos = mark + 1;
            continue;
        }
        // Every "<" needs a ":" and a ">" after it, since the address and the next position are
        // computed from them. In "<mail:x>" they are at 5 and 7, so the address is one character
        // from 6 and reading goes on at 8.
        const std::size_t colon = text.find(':', mark);
        const std::size_t end = text.find('>', mark);
        const bool web = text.compare(mark + 1, 3, "web") == 0;
        const std::string address = text.substr(colon + 1, end - colon - 1);
        const int kind = web ? RQNoticePanel::kWebLinkBase : RQNoticePanel::kEmailLinkBase;
        // The first free tag of this kind: its base plus the number of link labels made so far.
        const int first = kind + RQNoticePanel::getHMnumber(kind);
        panel->addLabelTTFWithTag(address, fontSize, {255, 255, 255}, 0, first, false);
        // A wrapped address can become several labels. The count is read again after adding, so if
        // it went from 2 to 4, tags base + 2 and base + 3 both get the address.
        for (int tag = first; tag < kind + RQNoticePanel::getHMnumber(kind); ++tag) {
            RQNoticePanel::setAddress(address.c_str(), tag);
        }
        pos = end + 1;
    }
    return layer;
}

// The grey-flash press feedback: refused while one runs; the callback 0.1 s later.
inline int pressFeedback(const std::string& effectFile, engine::Sprite* sprite, std::function<void()> callback,
                         engine::Point anchor, const std::string& sound) {
    // Refused while this sprite's feedback runs or while the global isButtonActing is set. The
    // callback is then dropped and -1 returned. A null sprite is never refused.
    if (sprite && (sprite->getActionByTag(kPressTag) || isButtonActing)) {
        ++pressLog().refused;
        return -1;
    }
    ++pressLog().presses;
    pressLog().effectFiles.push_back(effectFile);
    if (!sprite) {
        // With no sprite to run an action on, the callback runs at once, before this function
        // returns.
        callback();
    } else {
        // An anchor of (-1, -1) means leave the sprite's anchor alone.
        if (!(anchor.x == -1 && anchor.y == -1)) {
            Utility::setExistNodeAnchorPoint(sprite, anchor);
        }
        engine::Action* feedback =
            engine::Sequence::create(engine::Delay::create(0.1f), engine::CallFunction::create(std::move(callback)));
        // The tag must be on the action that runs, as the check at the top looks for it there.
        feedback->setTag(kPressTag);
        sprite->runAction(feedback);
    }
    // Plays on the press itself, not with the delayed callback; an empty name is silent.
    if (!sound.empty()) {
        GameTools::playSysSoundEffect(sound);
    }
    return 0;
}

// Installs the doubles into widgetSeams(); the destructor puts the real functions back.
class SeamDoubles {
public:
    // Construct this before the widget under test, so that the widget's calls already reach the
    // doubles. It also starts the press log afresh.
    SeamDoubles() {
        WidgetSeams& links = widgetSeams();
        links.createConfirmAgainFrame = confirmBody;
        links.createNoticeAgainFrame = noticeBody;
        links.createGeneralBottomFrame = bottomFrame;
        links.createGeneralButton2 = button;
        links.createDiffColorWord = colouredText;
        links.handleBtnCallBack = pressFeedback;
        // Whatever file is asked for, the result is the 30 x 30 mark, so no picture is loaded.
        links.spriteWithSpriteFile = [](const std::string&, const std::string&) { return closeMark(); };
        pressLog() = PressLog();
    }
    // Links and configuration globals outlive a test, so they are reset here with the seams to
    // keep one test from affecting the next.
    ~SeamDoubles() {
        resetWidgetSeams();
        clearLinks();
        resetConfigurationGlobals();
    }
    PressLog& presses() { return pressLog(); }
};

// Sound effects played, by file name (the part after the last "/").
class SoundLog {
public:
    // The engine takes ownership of the backend and the raw pointer is kept for reading, so the
    // log is valid only while the engine keeps this backend.
    SoundLog() : backend_(new engine::RecordingAudioBackend()) {
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(backend_));
        backend_->clear();
    }
    ~SoundLog() { engine::AudioEngine::getInstance().setBackend(nullptr); }
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        for (const auto& call : backend_->calls()) {
            if (call.action == "playEffect") {
                // If the path has no "/", rfind gives npos, and npos + 1 wraps to 0, so the whole
                // path is kept.
                names.push_back(call.path.substr(call.path.rfind('/') + 1));
            }
        }
        return names;
    }
    void clear() { backend_->clear(); }

private:
    engine::RecordingAudioBackend* backend_;
};

// Points the asset root at this folder's fixtures for the test's life.
class FixtureAssets {
public:
    // The old root is saved in the initialiser, before the body replaces it.
    FixtureAssets() : previous_(engine::FileUtils::getInstance().getAssetRoot()) {
        engine::FileUtils::getInstance().setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/widgets");
    }
    ~FixtureAssets() { engine::FileUtils::getInstance().setAssetRoot(previous_); }

private:
    std::string previous_;
};

// A running scene holding one full-window layer, to which the tests add widgets.
inline engine::Layer* runScreen(rqtest::EngineHarness& harness) {
    // The layer is in the scene before the scene runs. The scene holds the layer, so the returned
    // pointer is good only as long as that scene lives.
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    harness.runScene(scene);
    return screen;
}

// The centre of a node's rectangle on the screen (GL points).
inline engine::Point centreOf(engine::Node* node) {
    const engine::Rect rect = Utility::getNodeTouchRect(node);
    return {rect.getMidX(), rect.getMidY()};
}

}  // namespace widgettest
