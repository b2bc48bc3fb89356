// The arena tutorial scene's steps as a player meets them: the explanation of the ranks points at
// the banners and stands its background picture draws.
#include "src/screens/tower/teach_tmp_layer.h"

#include <string>

#include "src/core/utility_nodes.h"
#include "src/save/rq_data_base.h"
#include "src/screens/front/screen_factory.h"
#include "tests/screens/hub/teach_steps.h"
#include "tests/screens/tower/tutorial_test_support.h"

namespace tutorial_test {
namespace {

struct ArenaSceneRow {
    const char* script;
    const char* next;  // the step shown after the tap
};
const ArenaSceneRow kArenaSceneRows[] = {
    {"teach_enter_arena_2.plist", "teach_enter_arena_12.plist"},
};
const teach_steps::HoleRows kArenaSceneRegistered(kArenaSceneRows);

class ArenaTutorialSceneTest : public TutorialTest {};

// The steps before the row's are tapped through; the row's hole holds the area it names wherever
// the picture stands, the area lies on the picture, and a tap in its middle goes on.
TEST_F(ArenaTutorialSceneTest, EveryHoleHoldsThePictureAreaItNamesAndATapThereGoesOn) {
    for (const ArenaSceneRow& row : kArenaSceneRows) {
        SCOPED_TRACE(row.script);
        makeHero(1);
        data()->setTeachRecord(0);
        TeachTmpLayer* scene = createScreen<TeachTmpLayer>();
        ASSERT_NE(scene, nullptr);
        screen->addChild(scene);
        engine::Node* picture = scene->getChildByTag(TeachTmpLayer::kBackgroundTag);
        ASSERT_NE(picture, nullptr);
        picture->setPosition({17, -11});  // wherever a layout puts it
        harness->step(0);
        const auto shown = [scene] {
            TeachLayer* overlay = teach_steps::findUnder<TeachLayer>(scene, true);
            return overlay ? overlay->getScriptName() : std::string("<none>");
        };
        for (int step = 0; step < 3 && shown() != row.script; ++step) {
            teach_steps::tapHole(*harness, teach_steps::findUnder<TeachLayer>(scene, true));
        }
        ASSERT_EQ(shown(), row.script);
        const engine::Rect area =
            Utility::getNodeTouchRect(picture->getChildByTag(TeachTmpLayer::kRanksAreaTag));
        const engine::Rect drawn = Utility::getNodeTouchRect(picture);
        EXPECT_TRUE(drawn.containsPoint(area.origin) && drawn.containsPoint({area.getMaxX(), area.getMaxY()}))
            << "the area lies off the picture";
        const engine::Rect target = teach_steps::inWindow(area);
        // The area is a part of the background's picture (checked above): what it names is drawn there.
        EXPECT_TRUE(teach_steps::stepShows(teach_steps::findUnder<TeachLayer>(scene, true), area, area));

        harness->tap(teach_steps::middleOf(target));
        harness->advance(0.3f);
        EXPECT_EQ(shown(), row.next);
        scene->removeFromParent(true);
    }
}

}  // namespace
}  // namespace tutorial_test
