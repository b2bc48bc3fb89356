// The skill information popup: its size from the description, and what a tap closes.
#include "tests/widgets/widget_test_support.h"

#include "engine/base/string_object.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/skill_infor_panel.h"

namespace {

// "skill12" is one picture 330 x 200 px high; every other skill has no entry.
engine::Dictionary* fakeSkillDescriptions() {
    // Built on the first call and held by the static reference, since callers get only a raw
    // pointer.
    static engine::RefPtr<engine::Dictionary> all;
    if (!all) {
        all = engine::Dictionary::create();
        engine::Dictionary* skill = engine::Dictionary::create();
        engine::Dictionary* entry = engine::Dictionary::create();
        entry->setObject("type", engine::String::create("sprite"));
        entry->setObject("path", engine::String::create("UIImages/LevelUp/levelUpBG.png"));
        skill->setObject("0", entry);
        // The key is "skill" followed by the skill number, so 99 finds nothing here.
        all->setObject("skill12", skill);
    }
    return all.get();
}

// Opens the popup for a given skill and runs one frame, so that sizes and positions are read from
// a popup on a running scene.
class SkillInforPanelTest : public widget_test::WidgetTest {
protected:
    RQSkillInforPanel* open(int skill) {
        auto* popup = new RQSkillInforPanel(skill);
        screen->addChild(popup, 104);
        harness->step();
        return popup;
    }
    engine::Node* background(RQSkillInforPanel* popup) { return popup->getChildByTag(RQSkillInforPanel::kBackgroundTag); }
};

// The height follows the description while the width stays at 350. A description 200 px high gives
// a background of 300, and an empty one gives 100.
TEST_F(SkillInforPanelTest, TheBackgroundIsTheDescriptionPlusAHundredPixels) {
    // Set before the first popup opens, because the fixture's SetUp has just reset the seams;
    // TearDown resets them again.
    widgetSeams().skillDescriptions = &fakeSkillDescriptions;
    for (int skill : {12, 99}) {
        SCOPED_TRACE(skill);
        RQSkillInforPanel* popup = open(skill);
        const int described = popup->description->getHeight();
        // Checks both directions: skill 99 must measure zero and skill 12 must not.
        EXPECT_EQ(skill == 99, described == 0) << "an unknown skill has an empty description";
        const engine::Size size = background(popup)->getContentSizeInPixels();
        EXPECT_FLOAT_EQ(size.width, 350);
        EXPECT_FLOAT_EQ(size.height, described + 100.0f);
        // y grows upwards from the background's lower edge, so a y equal to the height is the top
        // edge.
        EXPECT_FLOAT_EQ(popup->description->getPositionInPixels().y, size.height) << "its top edge is the background's";
        popup->removeFromParent();
    }
}

// Leaves the description seam as SetUp made it, so skill 12 is not described by the double here.
TEST_F(SkillInforPanelTest, ATapInsideKeepsItAndATapBesideOrOnTheMarkClosesIt) {
    struct Case {
        const char* what;
        bool onMark;
        engine::Point point;
        bool closes;
    } cases[] = {
        {"inside the background", false, {480, 320}, false},
        {"beside the popup", false, {5, 5}, true},
        {"on the close mark", true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the log for each case, so the click count below is 0 or 1 and not a running
        // total.
        audio->clear();
        // Holds the popup past its closing, because its parent is read after the tap.
        engine::RefPtr<RQSkillInforPanel> popup(open(12));
        // The mark's place is known only once the popup is open, so that case leaves its point
        // empty and the centre is worked out here.
        harness->tap(c.onMark ? centreOf(popup->closeMark) : c.point);
        EXPECT_EQ(popup->getParent() == nullptr, c.closes);
        EXPECT_EQ(effectsPlayed("UI_click.wav"), c.closes ? 1 : 0);
        popup->removeFromParent();
    }
}

}  // namespace
