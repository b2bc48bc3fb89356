/*
 * Walks the hero screen's tutorial through a table of steps and checks each step twice: that the
 * overlay's hole fits the node the step names, and that the player's gesture on that node leads to
 * the expected step. The table's functions look their nodes up when called, so they measure the
 * screen as it stands at that moment. For each row the test builds a fresh hero, sets the tutorial
 * flag and record, and then opens the screen. The same table is also handed to teach_steps at
 * namespace scope, outside the test.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/director/director.h"

#include "src/core/game_tools_values.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "tests/screens/hero/hero_test_support.h"
#include "tests/screens/hub/teach_steps.h"

namespace hero_test {
namespace {

using Area = std::function<engine::Rect(RoleInfoLayer*)>;
using Picture = std::function<const engine::Node*(RoleInfoLayer*)>;
using Spot = std::function<engine::Point(RoleInfoLayer*)>;
struct HeroRow {
    const char* script;
    int record;
    Area target;      // the touch area of what the step names
    Picture picture;  // what a player sees of it
    Spot dropAt;       // empty: the step wants a tap
    const char* next;  // the step shown after the gesture; "<none>": the overlay has gone
    bool sheetOpens;
};

// rows() is public and static because the registration object below calls it from outside the
// class, with no test running.
class HeroTeachTest : public HeroScreenTest {
public:
    static const std::vector<HeroRow>& rows();

protected:
    // A failed ASSERT leaves the test body before the row's own reset, so the global flag is
    // cleared here as well; otherwise it would stay on for the tests that follow.
    void TearDown() override {
        isTeachStatus = false;
        HeroScreenTest::TearDown();
    }
    static TeachLayer* overlay(RoleInfoLayer* info) { return dynamic_cast<TeachLayer*>(info->getChildByTag(TeachLayer::kTag)); }
    static std::string scriptOf(RoleInfoLayer* info) {
        TeachLayer* shown = overlay(info);
        return shown ? shown->getScriptName() : std::string("<none>");
    }
};

// The table is a function-local static, built on the first call. The namespace-scope registration
// below can therefore use it during static initialisation without depending on the order of other
// globals.
const std::vector<HeroRow>& HeroTeachTest::rows() {
    // The casts in these helpers are unchecked: item 0 must exist and be of the named cell type,
    // which is why the test stores a piece and adds a mercenary before opening the screen.
    const Area bagIcon = [](RoleInfoLayer* info) {
        auto* cell = static_cast<RQEquipListItem*>(info->getStatusBagList()->getListItem(0));
        return Utility::getNodeTouchRect(cell->getIconSprite());
    };
    const Picture bagIconPicture = [](RoleInfoLayer* info) -> const engine::Node* {
        return static_cast<RQEquipListItem*>(info->getStatusBagList()->getListItem(0))->getIconSprite();
    };
    const Area teamTab = [](RoleInfoLayer* info) { return touchRect(info, 3); };
    // Finds the node behind touch rectangle 3. The nullptr for a missing tag is caught by the
    // test's ASSERT on the picture.
    const Picture teamTabPicture = [](RoleInfoLayer* info) -> const engine::Node* {
        for (const TouchRect& rect : info->getTouchRects()) {
            if (rect.tag == 3) return rect.node;
        }
        return nullptr;
    };
    const Picture firstCell = [](RoleInfoLayer* info) -> const engine::Node* { return info->getTeamList()->getListItem(0); };
    const Area firstMercenary = [](RoleInfoLayer* info) { return info->getTeamList()->getListItem(0)->hitRectOnScreen(); };
    const Area mercenaryPortrait = [](RoleInfoLayer* info) {
        auto* cell = static_cast<RQMercenaryListItem*>(info->getTeamList()->getListItem(0));
        return Utility::getNodeTouchRect(cell->getPortrait());
    };
    const Picture portraitPicture = [](RoleInfoLayer* info) -> const engine::Node* {
        return static_cast<RQMercenaryListItem*>(info->getTeamList()->getListItem(0))->getPortrait();
    };
    const Spot armourSlot = [](RoleInfoLayer* info) { return rectCentre(info, 204); };
    // The slot is worked out in pixels from the position of child 2 and then converted to points:
    // a 70 x 70 square at (347, 463) has its middle at (382, 498) from that position.
    const Spot teamSlot1 = [](RoleInfoLayer* info) {
        const engine::Point tab = info->getChildByTag(2)->getPositionInPixels();
        return middle(GameTools::RQ_RECT_PIXELS_TO_POINTS({tab.x + 347, tab.y + 463, 70, 70}));
    };
    // The three team rows share record 9, so the later ones are reached by playing through the
    // earlier ones. A nullptr drop spot makes an empty std::function, which the test reads as a
    // tap step.
    static const std::vector<HeroRow> table{
        {"teach_equ_5.plist", 2, bagIcon, bagIconPicture, armourSlot, "teach_equ_8.plist", false},
        {"mercenary/teach_team_enter2.plist", 9, teamTab, teamTabPicture, nullptr, "mercenary/teach_team_enter3.plist", false},
        {"mercenary/teach_team_enter3.plist", 9, firstMercenary, firstCell, nullptr, "<none>", true},
        {"mercenary/teach_team_enter6.plist", 9, mercenaryPortrait, portraitPicture, teamSlot1,
         "mercenary/teach_team_enter9.plist", false},
    };
    return table;
}
const teach_steps::HoleRows kHeroRegistered(HeroTeachTest::rows());

// The hero information screen's tutorial steps as a player meets them: every step before the row's
// is done by tapping its hole (a sheet that opens is closed by its close area), the row's hole holds
// the on-screen rectangle of what the step names, and a tap (or for a drag step, a drag from the
// named node onto its target) at the real node goes on to the next step.
TEST_F(HeroTeachTest, EveryHeroScreenHoleHoldsItsNodeAndThePlayersGestureThereGoesOn) {
    for (const HeroRow& row : rows()) {
        SCOPED_TRACE(row.script);
        // Both a piece and a mercenary are set up whichever row runs: the bag row reads item 0 of
        // the bag list, the later team rows item 0 of the team list.
        makeHero(5);
        storePiece(2);
        auto* mercenary = new RQHero(0, "Bram", 1, 3);
        data()->getHero()->addMercenary(mercenary);
        mercenary->release();
        isTeachStatus = true;
        data()->setTeachRecord(row.record);
        RoleInfoLayer* info = openInfo();
        // For teach_team_enter6 this takes three passes: tap the hole of enter2, tap that of
        // enter3, which opens the sheet, then close the sheet. The limit of 4 stops a tutorial
        // that never reaches the row.
        for (int step = 0; step < 4 && scriptOf(info) != row.script; ++step) {
            // The sheet is looked for first because no overlay is shown while it is open, and the
            // ASSERT below would fail.
            if (auto* sheet = dynamic_cast<RQRoleProperty*>(info->getChildByTag(RQRoleProperty::kTag))) {
                sheet->handleBack();
                harness->advance(0.3f);
                continue;
            }
            ASSERT_NE(overlay(info), nullptr) << "no overlay before " << row.script;
            teach_steps::tapHole(*harness, overlay(info));
            // With neither overlay nor sheet left there is nothing to go on with; the comparison
            // after the loop then reports the script that was not reached.
            if (scriptOf(info) == "<none>" && info->getChildByTag(RQRoleProperty::kTag) == nullptr) break;
        }
        ASSERT_EQ(scriptOf(info), row.script);
        // What of it lies in the window: a player touches nothing beyond.
        const engine::Rect named = row.target(info);
        const engine::Size window = engine::Director::shared()->getWinSize();
        // Clips the top and right edges alone. In a window 960 wide, a node from 900 to 1000 would
        // give a target 60 wide, touched at 930 instead of 950.
        const float top = std::min(named.getMaxY(), window.height), right = std::min(named.getMaxX(), window.width);
        const engine::Rect target{named.getMinX(), named.getMinY(), right - named.getMinX(), top - named.getMinY()};
        ASSERT_GT(target.size.width, 0);
        const engine::Node* seen = row.picture(info);
        ASSERT_NE(seen, nullptr);
        // The hole is compared with the unclipped rectangle; the clipped one serves the gesture.
        EXPECT_TRUE(teach_steps::stepShows(overlay(info), named, teach_steps::drawnPicture(seen)));
        if (row.dropAt) {
            const TeachLayer::Gesture& hand = overlay(info)->getGesture();
            EXPECT_TRUE(hand.drag) << "a drag step's hand taps";
            EXPECT_NEAR(hand.to.x, row.dropAt(info).x, 40) << "the hand drags elsewhere";
            EXPECT_NEAR(hand.to.y, row.dropAt(info).y, 40) << "the hand drags elsewhere";
        } else {
            EXPECT_FALSE(overlay(info)->getGesture().drag) << "a tap step's hand drags";
        }

        // Holds the screen for the rest of this pass, so it can still be asked for its step and
        // sheet even if the gesture takes it off its parent.
        const engine::RefPtr<RoleInfoLayer> keep(info);
        if (row.dropAt) {
            harness->drag(middle(target), row.dropAt(info), 6);
        } else {
            harness->tap(middle(target));
        }
        harness->advance(0.3f);
        EXPECT_EQ(scriptOf(info), row.next);
        EXPECT_EQ(info->getChildByTag(RQRoleProperty::kTag) != nullptr, row.sheetOpens);
        info->removeFromParent(true);
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        isTeachStatus = false;
    }
}

}  // namespace
}  // namespace hero_test
