/*
 * Checks how touch areas are parsed, built from a script, edited, drawn as an overlay, and how a
 * pressed button plays its effect before its handler runs. The script tests first build the nodes
 * from a plist and then read the same plist for the records, since a record takes its rectangle
 * and node from what already stands in the scene. The press tests build on the same fixture and
 * add a recording audio backend and a button. Time moves only when a test steps or advances the
 * harness, so effects and locks can be observed halfway.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/configuration.h"
#include "src/core/shared_constants.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "tests/support/engine_harness.h"

namespace {

// Each item of a spec between semicolons gives one code, in the order written. The rows show 1 for
// "close:", 2 for "pass:", 5 for "pass:0", 3 and 4 for "script:" with flag 0 and 1, and 0 for
// whatever is not understood. So "close:;pass:0;pass:1;script:teach/step2.plist,1" reads as 1, 5,
// 2, 4.
TEST(CallBackSpec, CodesAndTheNextScript) {
    struct Case {
        const char* spec;
        std::vector<int> codes;
        const char* nextScript;
    };
    const Case cases[] = {
        {"close:;pass:0;pass:1;script:teach/step2.plist,1", {1, 5, 2, 4}, "teach/step2.plist"},
        {"close", {0}, ""},                     // no ":" means no verb
        {"pass:", {2}, ""},                     // an empty value is not "0"
        {"script:a.plist,0", {3}, "a.plist"},   //
        {"script:a.plist,2", {0}, "a.plist"},   // a bad flag still names the script
        {"script:a.plist", {0}, "a.plist"},     // no flag
        {"", {0}, ""},                          // one empty item
        {"close:x;", {1, 0}, ""},               // the empty item after a trailing ";"
        {"script:a.plist,1;script:b.plist,0", {4, 3}, "b.plist"},  // the last script wins
        {"jump:1;close:{a;b}", {0, 1}, ""},     // ";" inside braces does not separate
        {"script:{a,b}.plist,1", {0}, "{a"},    // but "," splits the arguments even inside braces
    };
    for (const Case& c : cases) {
        // The rectangle is empty and the node null because the codes and the script path come from
        // the spec alone.
        TouchRect record({}, 1, nullptr, c.spec);
        EXPECT_EQ(record.getCallBackType(), c.codes) << c.spec;
        EXPECT_EQ(record.getNextScriptPath(), c.nextScript) << c.spec;
    }
    // A default record carries -1, a tag none of the records built in these tests uses.
    EXPECT_EQ(TouchRect().tag, -1);
}

class TouchRects : public ::testing::Test {
protected:
    // The globals are reset first so that a value changed by an earlier test cannot leak into this
    // one. The scene must be running before harness steps can drive actions on its nodes.
    void SetUp() override {
        resetConfigurationGlobals();
        harness_.setAssetRoot(RQ_TEST_FIXTURES "/core");
        scene_ = engine::Scene::create();
        harness_.runScene(scene_);
    }
    // Comparing the tags in list order checks the number of records, their order and any
    // duplicates at once.
    static std::vector<int> tags(const TouchRectList& list) {
        std::vector<int> out;
        for (const TouchRect& r : list) out.push_back(r.tag);
        return out;
    }

    // With a content scale factor of 2, pixels and points differ, so a mix-up of the two shows:
    // pixel 100, 200 is point 50, 100.
    rqtest::EngineHarness harness_{{1920, 1280}, 2.0f};
    engine::Scene* scene_ = nullptr;
};

TEST_F(TouchRects, AreasFromAScriptAreInPoints) {
    // The nodes have to exist before the records are read, because the records look them up below
    // the scene.
    Utility::addChildFromScript(scene_, "UI/uiScript/touch_areas.plist");
    TouchRectList list;
    Utility::addTouchRectFromScript("UI/uiScript/touch_areas.plist", scene_, list);
    ASSERT_EQ(tags(list), (std::vector<int>{11, 12, 13, 14}));  // the path to nothing adds no record
    engine::Node* button = scene_->getChildByTag(1);
    EXPECT_EQ(list[0].rect, (engine::Rect{50, 100, 20, 10}));
    EXPECT_EQ(list[0].node, button);
    EXPECT_EQ(list[0].callBack, "close:");
    // The button's corner is at 50, 100, so an offset of 2, 1 points gives 52, 101; the size is
    // the area's own.
    EXPECT_EQ(list[1].rect, (engine::Rect{52, 101, 5, 4}));  // relative to the node's lower-left corner
    EXPECT_EQ(list[2].rect, (engine::Rect{10, 20, 30, 40}));
    // An area that names no node keeps its rectangle as given and leaves the node null.
    EXPECT_EQ(list[2].node, nullptr);
    EXPECT_EQ(list[3].rect, (engine::Rect{0, 0, 0, 0}));
}

// A button whose picture is missing still takes the finger where its picture would have stood:
// alone, and carrying its caption inside a group picture that is missing too (role creation's
// confirm), where a stand-in of no size put the button off by half the group's picture.
TEST_F(TouchRects, AButtonWithoutItsPictureStillTakesTheTapWhereItStands) {
    Utility::addChildFromScript(scene_, "UI/uiScript/missing_buttons.plist");
    TouchRectList list;
    Utility::addTouchRectFromScript("UI/uiScript/missing_buttons.plist", scene_, list);
    ASSERT_EQ(tags(list), (std::vector<int>{1, 2}));
    // Points: the script's pixels halved.
    const engine::Point group{400, 60}, lone{100, 100};
    EXPECT_TRUE(list[0].rect.containsPoint(group)) << "the confirm inside the group";
    EXPECT_TRUE(list[1].rect.containsPoint(lone));
    for (const TouchRect& rect : list) {
        EXPECT_GE(rect.rect.size.width, 100.0f) << rect.tag << ": a finger's room";
        EXPECT_GE(rect.rect.size.height, 40.0f) << rect.tag;
    }
    // The stand-ins draw nothing of their own (a sprite without a texture draws a solid box).
    harness_.renderer().resetCounts();
    // The counter was reset just before, so this one frame is all it measures.
    harness_.step();
    EXPECT_EQ(harness_.renderer().rectsDrawn(), 0u);
}

TEST_F(TouchRects, RecordsFromCodeAndTheirEdits) {
    TouchRectList list;
    engine::Sprite* node = engine::Sprite::create("UIImages/box.png");
    node->setAnchorPoint({0, 0});
    node->setPositionInPixels({100, 200});
    scene_->addChild(node, 0, 3);
    // The forms in turn: a given rectangle, a node's own area, and a node reached by a path of
    // tags. "3" finds the sprite below the scene, while "3,4" asks for a child 4 that the sprite
    // does not have.
    Utility::addTouchRect({1, 1, 1, 1}, 1, nullptr, list);
    Utility::addTouchRect(2, node, list);
    Utility::addTouchRect(1, scene_, "3", list);
    Utility::addTouchRect(3, scene_, "3,4", list);  // reaches nothing
    Utility::addTouchRect({}, 3, nullptr, list);
    // The empty rectangle still makes a record with tag 3, while the failed path above, with the
    // same tag, makes none. Tag 1 may occur twice.
    EXPECT_EQ(tags(list), (std::vector<int>{1, 2, 1, 3}));
    // The sprite stands at pixel 100, 200 with its lower-left corner as anchor, and its 40 x 20
    // pixels are 20 x 10 points.
    EXPECT_EQ(list[1].rect, (engine::Rect{50, 100, 20, 10}));

    // Setting changes only the first record with the tag: the second one with tag 1, at index 2,
    // keeps its rectangle.
    Utility::setTouchRect({5, 5, 5, 5}, 1, list);
    EXPECT_EQ(list[0].rect, (engine::Rect{5, 5, 5, 5}));
    EXPECT_EQ(list[2].rect, (engine::Rect{50, 100, 20, 10}));
    // A tag that is not in the list makes both setting and removing do nothing.
    Utility::setTouchRect({9, 9, 9, 9}, 8, list);
    Utility::removeTouchRect(8, list);
    EXPECT_EQ(tags(list), (std::vector<int>{1, 2, 1, 3}));
    // Unlike setting, removing takes out every record with the tag, so both with tag 1 go.
    Utility::removeTouchRect(1, list);
    EXPECT_EQ(tags(list), (std::vector<int>{2, 3}));
}

TEST_F(TouchRects, TheDebugOverlayReplacesItself) {
    TouchRectList list;
    Utility::addTouchRect({1, 2, 3, 4}, 1, nullptr, list);
    Utility::addTouchRect({5, 6, 7, 8}, 2, nullptr, list);
    // The overlay gives record i the tag 100 + i, so the second call can find the layers of the
    // first. Two records shown twice leave two children, not four, and 101 is the second record.
    Utility::showTouchRect(scene_, list, 10, 100);
    Utility::showTouchRect(scene_, list, 10, 100);
    ASSERT_EQ(scene_->getChildrenCount(), 2u);
    auto* second = dynamic_cast<engine::LayerColor*>(scene_->getChildByTag(101));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPosition(), (engine::Point{5, 6}));
    EXPECT_EQ(second->getContentSize(), (engine::Size{7, 8}));
    EXPECT_EQ(second->getOpacity(), 128);
    EXPECT_EQ(second->getZOrder(), 10);
}

class PressFeedback : public TouchRects {
protected:
    // The base set-up comes first because the button is added to the scene it creates.
    void SetUp() override {
        TouchRects::SetUp();
        audio_ = new engine::RecordingAudioBackend();
        // The engine takes ownership through the unique_ptr; audio_ is only a borrowed pointer for
        // reading the calls and is valid until the backend is replaced.
        engine::AudioEngine::getInstance().setBackend(std::unique_ptr<engine::AudioBackend>(audio_));
        audio_->clear();
        button_ = engine::Sprite::create("UIImages/box.png");
        button_->setPositionInPixels({200, 100});
        scene_->addChild(button_);
    }
    // The audio engine is a singleton, so the recorder is taken out before the next test. audio_
    // must not be used after this.
    void TearDown() override { engine::AudioEngine::getInstance().setBackend(nullptr); }
    int effects() const {
        int count = 0;
        for (const auto& call : audio_->calls()) count += call.action == "playEffect";
        return count;
    }

    engine::RecordingAudioBackend* audio_ = nullptr;
    engine::Sprite* button_ = nullptr;
    int presses_ = 0;
};

TEST_F(PressFeedback, GreyFlashRefusesASecondPressAndCallsOnce) {
    const auto handler = [this] { ++presses_; };
    // The return value is 0 for a press that is taken and -1 for one that is refused.
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, handler, Utility::kKeepAnchor, "UI_click.wav"), 0);
    EXPECT_EQ(presses_, 0);  // the handler runs from inside the effect
    harness_.step();
    EXPECT_EQ(button_->getColor(), (engine::Color3B{128, 128, 128}));
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, handler, Utility::kKeepAnchor, "UI_click.wav"), -1);
    // Long enough for the whole effect: the handler has run once and the colour is back to white.
    harness_.advance(0.2f);
    EXPECT_EQ(presses_, 1);
    EXPECT_EQ(button_->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(button_->getAnchorPoint(), (engine::Point{0.5f, 0.5f}));
    EXPECT_EQ(effects(), 1);  // the refused press plays nothing
    // The lock is gone after the effect, so a new press is taken. An empty sound name adds no
    // playEffect call, which leaves the count at 1.
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, handler, Utility::kKeepAnchor, ""), 0);
    harness_.advance(0.2f);
    EXPECT_EQ(presses_, 2);
    EXPECT_EQ(effects(), 1);
}

TEST_F(PressFeedback, TheNodeFormsPassTheSpriteAndData) {
    int data = 7;
    engine::Node* seen = nullptr;
    void* seenData = nullptr;
    const Utility::PressNodeHandler handler = [&](engine::Node* node, void* d) {
        seen = node;
        seenData = d;
        ++presses_;
    };
    const engine::Point position = button_->getPositionInPixels();
    // Passing an anchor instead of kKeepAnchor moves the anchor from the middle to the corner. For
    // 40 x 20 pixels the position must then drop by 20, 10 to keep the picture still.
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, handler, &data, {0, 0}, ""), 0);
    EXPECT_EQ(button_->getAnchorPoint(), (engine::Point{0, 0}));
    EXPECT_EQ(button_->getPositionInPixels() - position, (engine::Point{-20, -10}));  // stays where it was
    harness_.advance(0.2f);
    EXPECT_EQ(seen, button_);
    EXPECT_EQ(seenData, &data);

    // Without a sprite the handler runs at once with a null node.
    EXPECT_EQ(Utility::handleBtnCallBack(nullptr, nullptr, handler, &data, Utility::kKeepAnchor, "UI_cancel.wav"), 0);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(presses_, 2);
    // The first press had no sound name, so the one effect comes from the press without a sprite.
    EXPECT_EQ(effects(), 1);
}

TEST_F(PressFeedback, EffectFileForms) {
    const auto handler = [this] { ++presses_; };
    // This form takes its effect from an action file: the button grows instead of turning grey,
    // and a second press is refused meanwhile.
    EXPECT_EQ(Utility::handleBtnCallBack(sBtnEffectFile, button_, nullptr, handler, Utility::kKeepAnchor, ""), 0);
    harness_.step();
    EXPECT_GT(button_->getScale(), 1.0f);
    EXPECT_EQ(Utility::handleBtnCallBack(sBtnEffectFile, button_, nullptr, handler, Utility::kKeepAnchor, ""), -1);
    harness_.advance(0.2f);
    EXPECT_EQ(presses_, 1);
    // The lock is an action on the button under this tag, so its absence means that presses are
    // taken again.
    EXPECT_EQ(button_->getActionByTag(Utility::kPressLockTag), nullptr);

    // The node form waits a second after its handler before a new press is taken.
    const Utility::PressNodeHandler nodeHandler = [this](engine::Node*, void*) { ++presses_; };
    EXPECT_EQ(Utility::handleBtnCallBack(sBtnEffectFile, button_, nullptr, nodeHandler, nullptr, Utility::kKeepAnchor, ""), 0);
    // At half a second the handler has run but the lock still holds, so the next press gives -1.
    // Another second brings the total to 1.5 and the press is taken.
    harness_.advance(0.5f);
    EXPECT_EQ(presses_, 2);
    EXPECT_EQ(Utility::handleBtnCallBack(sBtnEffectFile, button_, nullptr, nodeHandler, nullptr, Utility::kKeepAnchor, ""), -1);
    harness_.advance(1.0f);
    EXPECT_EQ(Utility::handleBtnCallBack(sBtnEffectFile, button_, nullptr, nodeHandler, nullptr, Utility::kKeepAnchor, ""), 0);
    harness_.advance(0.2f);
    EXPECT_EQ(presses_, 3);

    // A file without an action still calls the handler under the lock.
    engine::Sprite* other = engine::Sprite::create();
    scene_->addChild(other);
    EXPECT_EQ(Utility::handleBtnCallBack("ChessBoardRes/actions/no_action.plist", other, nullptr, handler,
                                         Utility::kKeepAnchor, ""), 0);
    // There is no effect to wait for, so a single step is enough for the handler.
    harness_.step();
    EXPECT_EQ(presses_, 4);
}

TEST_F(PressFeedback, TheGlobalSwitchRefusesEveryPress) {
    isButtonActing = true;
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, [this] { ++presses_; }, Utility::kKeepAnchor, ""), -1);
    // The switch is global and is put back by hand. The check above is an EXPECT, so a failure
    // there still reaches this line.
    isButtonActing = false;
    EXPECT_EQ(presses_, 0);
}

// The handler may remove the button it belongs to.
TEST_F(PressFeedback, AHandlerMayRemoveItsButton) {
    const auto handler = [this] {
        button_->removeFromParent();
        ++presses_;
    };
    EXPECT_EQ(Utility::handleBtnCallBack(button_, nullptr, handler, Utility::kKeepAnchor, ""), 0);
    // Running on past the end of the effect also covers what happens after the handler has removed
    // the button. button_ is not read again, since the removal may have ended its life.
    harness_.advance(0.3f);
    EXPECT_EQ(presses_, 1);
}

}  // namespace
