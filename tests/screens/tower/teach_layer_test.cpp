// The tutorial overlay: which touches it swallows, which it lets through to the screen beneath,
// and how it ends, extends and replaces itself.
#include "src/screens/tower/teach_layer.h"

#include <string>

#include "engine/scene/sprite.h"
#include "src/core/button_feedback.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/damaged_data_box.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

class TeachLayerTest : public TutorialTest {
protected:
    // The fixture folder lacks most of the pack, so the damaged-data box comes over the stage; a
    // player confirms it before anything beneath answers.
    void confirmDamagedDataBox() {
        engine::Scene* scene = engine::Director::shared()->getRunningScene();
        auto* box = scene ? dynamic_cast<ConfirmLayer*>(scene->getChildByTag(DamagedDataBox::kTag)) : nullptr;
        if (box == nullptr || !box->isRunning()) return;
        for (const widgets::TouchArea& area : box->getTouchAreas()) {
            if (area.tag == 0) harness->tap({area.rect.getMidX(), area.rect.getMidY()});
        }
        harness->advance(0.5f);
    }

    // The overlay as most screens add it, counting its end callbacks.
    TeachLayer* open(const std::string& script, int z = TeachLayer::kZOrder) {
        TeachLayer* overlay = TeachLayer::layerWithScript(screen, script);
        EXPECT_NE(overlay, nullptr) << script;
        if (!overlay) return nullptr;
        overlay->setEndCallBack(nullptr, [this] { ++ended; });
        screen->addChild(overlay, z, TeachLayer::kTag);
        harness->step(0);
        return overlay;
    }
    engine::Node* shown() const { return screen->getChildByTag(TeachLayer::kTag); }

    int ended = 0;
};

TEST_F(TeachLayerTest, ShippedForgeStepLetsTheTapThroughItsHoleToTheButtonAndEnds) {
    // The forge keeps its reinforce button under this step's hole.
    const engine::Rect hole{600, 60, 160, 70};
    StandInButton* reinforce = addButton(hole);
    TeachLayer* overlay = open("cast/teach_enter_cast_1.plist");
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->getTouchRects().size(), 1u);
    EXPECT_NE(harness->findByTagPath("2,3", overlay), nullptr) << "the step's text";

    // Beside the hole the tap is swallowed and the step stays.
    StandInButton* elsewhere = addButton({0, 0, 960, 640});
    harness->tap({100, 500});
    EXPECT_EQ(elsewhere->taps, 0);
    EXPECT_EQ(reinforce->taps, 0);
    EXPECT_EQ(shown(), overlay);

    elsewhere->removeFromParent(true);
    harness->step(0);
    harness->tap({hole.getMidX(), hole.getMidY()});
    EXPECT_EQ(reinforce->taps, 1) << "the same touch reaches the button";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(TeachLayerTest, ShippedDragStepLetsTheTouchThroughAndStays) {
    StandInButton* bag = addButton({670, 592, 80, 48});
    TeachLayer* overlay = open("teach_equ_5.plist");
    harness->tap({700, 616});
    EXPECT_EQ(bag->taps, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(shown(), overlay) << "the screen removes it once the piece is worn";
}

TEST_F(TeachLayerTest, ShippedHoleStepEndsWithThePressOfItsFrame) {
    StandInButton* beneath = addButton({0, 0, 960, 640});
    TeachLayer* overlay = open("teach_shop_1.plist");
    ASSERT_NE(overlay, nullptr);
    const TouchRect hole = overlay->getTouchRects().front();
    EXPECT_NE(dynamic_cast<engine::Sprite*>(hole.node), nullptr) << "the highlight frame";
    harness->tap({hole.rect.getMidX(), hole.rect.getMidY()});
    EXPECT_EQ(ended, 0) << "the press runs 0.1 s first";
    harness->advance(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(beneath->taps, 0) << "a close keeps the touch";
    EXPECT_EQ(shown(), nullptr);
}

struct TypeCase {
    const char* callBack;
    bool passedOn;
    bool ends;
};

TEST_F(TeachLayerTest, EachCallbackTypeClaimsOrPassesAndEndsOrStays) {
    const TypeCase cases[] = {
        {"", false, true},                 // a touch entry without a callback acts as close
        {"close", false, true},            // the bare word has an empty verb: also close
        {"close:", false, true},
        {"jump:3", false, true},           // an unknown verb
        {"script:page_b.plist,2", false, true},  // neither extend nor replace
        {"pass:0", true, false},
        {"pass:1", true, true},
        {"close:;pass:0", true, true},     // one passing item passes the touch on
    };
    useFixtureScripts();
    for (const TypeCase& c : cases) {
        ended = 0;
        StandInButton* beneath = addButton({0, 0, 960, 640});
        TeachLayer* overlay = open("frame_only.plist");
        ASSERT_NE(overlay, nullptr);
        overlay->getTouchRects().emplace_back(engine::Rect{100, 100, 200, 200}, 0, nullptr, c.callBack);
        harness->tap({150, 150});
        EXPECT_EQ(beneath->taps, c.passedOn ? 1 : 0) << c.callBack;
        EXPECT_EQ(ended, c.ends ? 1 : 0) << c.callBack;
        EXPECT_EQ(shown() != nullptr, !c.ends) << c.callBack;
        if (shown()) shown()->removeFromParent(true);
        beneath->removeFromParent(true);
        harness->step(0);
    }
}

TEST_F(TeachLayerTest, ExtendingAddsTheNextScriptToTheSameOverlay) {
    useFixtureScripts();
    TeachLayer* overlay = open("page_a.plist");
    ASSERT_NE(overlay, nullptr);
    harness->tap({480, 320});
    EXPECT_EQ(shown(), overlay);
    EXPECT_EQ(overlay->getNextScriptName(), "page_b.plist");
    EXPECT_EQ(harness->findByTagPath("2,3", overlay), nullptr) << "the first page goes: one box at a time";
    EXPECT_NE(harness->findByTagPath("2,4", overlay), nullptr) << "the next page is added";
    ASSERT_EQ(overlay->getTouchRects().size(), 1u) << "the touched area went, the next one came";
    EXPECT_EQ(overlay->getTouchRects().front().tag, 1);
    EXPECT_EQ(ended, 0);
    harness->tap({480, 320});
    EXPECT_EQ(ended, 1);
}

TEST_F(TeachLayerTest, ReplacingPutsANewOverlayOnTheOwnerThatInheritsTheEnd) {
    useFixtureScripts();
    TeachLayer* first = open("page_c.plist", 1000);
    ASSERT_NE(first, nullptr);
    engine::RefPtr<TeachLayer> keep(first);
    harness->tap({480, 320});
    auto* second = dynamic_cast<TeachLayer*>(shown());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getZOrder(), TeachLayer::kZOrder) << "always the usual z";
    EXPECT_NE(harness->findByTagPath("2,5", second), nullptr);
    EXPECT_EQ(ended, 0) << "the end passes to the new overlay";
    harness->tap({480, 320});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(TeachLayerTest, AnExtendingPressFreesItsAreaAtOnceAndLaterRectanglesTakeTheNextTouch) {
    useFixtureScripts();
    TeachLayer* overlay = open("frame_only.plist");
    ASSERT_NE(overlay, nullptr);
    engine::Sprite* button = engine::Sprite::create();
    button->setContentSize({200, 200});
    button->setPosition({200, 200});
    overlay->addChild(button);
    const engine::Rect area = Utility::getNodeTouchRect(button);
    // Two items on one node: the second press is refused while the first runs.
    overlay->getTouchRects().emplace_back(area, 7, button, "script:page_b.plist,0;close:");
    overlay->getTouchRects().emplace_back(area, 8, nullptr, "pass:0");
    StandInButton* beneath = addButton({0, 0, 960, 640});

    harness->tap({area.getMidX(), area.getMidY()});
    EXPECT_EQ(beneath->taps, 0);
    EXPECT_NE(button->getActionByTag(Utility::kPressLockTag), nullptr);
    harness->tap({area.getMidX(), area.getMidY()});
    EXPECT_EQ(beneath->taps, 1) << "the next rectangle holding the point took it";
    harness->advance(0.2f);
    EXPECT_EQ(ended, 0) << "the close item was refused by the running press";
    EXPECT_EQ(shown(), overlay);
    EXPECT_NE(harness->findByTagPath("2,4", overlay), nullptr);
    // The leftover pass area comes before the new page's close.
    harness->tap({area.getMidX(), area.getMidY()});
    EXPECT_EQ(beneath->taps, 2);
    harness->tap({800, 600});
    EXPECT_EQ(ended, 1);
}

// An opener whose member function is the end callback.
class Opener : public engine::Node {
public:
    void handleTeachEnd() { ++ends; }
    int ends = 0;
};

TEST_F(TeachLayerTest, AMemberOfTheOpenerIsCalledBackOnceTheOverlayHasGone) {
    useFixtureScripts();
    auto* opener = new Opener();
    screen->addChild(opener);
    opener->release();
    TeachLayer* overlay = TeachLayer::layerWithScript(opener, "page_d.plist");
    ASSERT_NE(overlay, nullptr);
    overlay->setEndCallBack(opener, &Opener::handleTeachEnd);
    opener->addChild(overlay, TeachLayer::kZOrder, TeachLayer::kTag);
    harness->step(0);
    harness->tap({480, 320});
    EXPECT_EQ(opener->ends, 1);
    EXPECT_EQ(opener->getChildByTag(TeachLayer::kTag), nullptr);
}

// A step whose script is missing or damaged on the device has nothing to tap and would swallow
// every touch: it passes as if read, at its first frame on the stage, whether it opens the
// tutorial or extends or replaces a step, and the screen beneath answers again.
TEST_F(TeachLayerTest, AStepThatCannotBeReadPassesAndLeavesTheScreenBeneathAnswering) {
    useFixtureScripts();
    const struct {
        const char* name;
        const char* script;
        bool tapFirst;  // the step that leads to the unreadable one is shown and tapped
    } cases[] = {
        {"opening", "missing_page.plist", false},
        {"extending", "page_e.plist", true},
        {"replacing", "page_f.plist", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ended = 0;
        StandInButton* beneath = addButton({0, 0, 960, 640});
        TeachLayer* overlay = open(c.script);
        ASSERT_NE(overlay, nullptr) << "the opener gets an overlay to add, as for any step";
        if (c.tapFirst) harness->tap({480, 320});
        harness->advance(0.5f);
        EXPECT_EQ(ended, 1) << "the step passes, once";
        EXPECT_EQ(shown(), nullptr);
        confirmDamagedDataBox();
        harness->tap({480, 320});
        EXPECT_EQ(beneath->taps, 1);
        beneath->removeFromParent(true);
    }
}

TEST_F(TeachLayerTest, AnOverlayWithoutAreasSwallowsEverythingAreasShowOnRequestAndTheLinkFillsTheSlot) {
    useFixtureScripts();
    StandInButton* beneath = addButton({0, 0, 960, 640});
    TeachLayer* overlay = open("frame_only.plist");
    harness->tap({480, 320});
    EXPECT_EQ(beneath->taps, 0);
    EXPECT_EQ(shown(), overlay);
    overlay->removeFromParent(true);

    // With the debug switch the areas show, counted from 999999, also after an extension.
    isShowTeachTouchRect = true;
    TeachLayer* debug = open("page_a.plist");
    EXPECT_NE(debug->getChildByTag(999999), nullptr);
    harness->tap({480, 320});
    EXPECT_NE(debug->getChildByTag(999999), nullptr) << "the next page's area";
    isShowTeachTouchRect = false;
    debug->removeFromParent(true);

    int linkedEnds = 0;
    engine::Node* linked = towerLinks().teachLayerWithScript(screen, "page_d.plist", [&] { ++linkedEnds; });
    ASSERT_NE(dynamic_cast<TeachLayer*>(linked), nullptr);
    screen->addChild(linked, TeachLayer::kZOrder, TeachLayer::kTag);
    harness->step(0);
    harness->tap({480, 320});
    EXPECT_EQ(linkedEnds, 1);
}

// A screen's opener that adds a step while another is still up (on another node of the stage)
// shows one box: the step left up goes, without its end; an overlay that is no tutorial step (the
// ten-level prompt) stays.
TEST_F(TeachLayerTest, AStepAddedWhileAnotherIsUpTakesItsPlace) {
    TeachLayer* first = open("cast/teach_enter_cast_1.plist");
    ASSERT_NE(first, nullptr);
    const engine::RefPtr<TeachLayer> keep(first);
    TeachLayer* prompt = TeachLayer::layerWithScript(screen, "10level_prompt.plist");
    ASSERT_NE(prompt, nullptr);
    screen->addChild(prompt, 100);
    engine::Node* opened = engine::Node::create();
    screen->addChild(opened, 10);
    TeachLayer* next = TeachLayer::layerWithScript(opened, "teach_equ_3.plist");
    ASSERT_NE(next, nullptr);
    opened->addChild(next, TeachLayer::kZOrder, TeachLayer::kTag);
    harness->step(0);
    EXPECT_EQ(first->getParent(), nullptr) << "the step left up";
    EXPECT_EQ(ended, 0) << "its end does not run: the new step is what came after it";
    EXPECT_EQ(prompt->getParent(), screen);
    EXPECT_EQ(next->getParent(), opened);
}

}  // namespace
}  // namespace tutorial_test
