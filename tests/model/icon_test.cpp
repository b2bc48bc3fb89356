/*
 * Checks the icon sprites that items and equipment build from picture files. A frame is looked up
 * as the child with tag 100, and the animation of a blessed piece is caught by replacing the
 * presentation link. The tests need an engine harness and the fixture pictures, so the asset root
 * is set after the base setup and undone before the base teardown.
 */
#include <gtest/gtest.h>

#include "engine/resources/file_utils.h"
#include "engine/resources/texture_cache.h"
#include "engine/scene/sprite.h"
#include "src/model/equipment.h"
#include "tests/model/model_test_support.h"
#include "tests/support/engine_harness.h"

using model_test::adopt;

namespace {

class IconTest : public model_test::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/model/assets/");
    }
    void TearDown() override {
        // The texture cache and the asset root are shared by the whole process, so both are reset
        // to keep these pictures out of other tests.
        engine::TextureCache::purge();
        engine::FileUtils::getInstance().setAssetRoot("");
        ModelTest::TearDown();
    }
    rqtest::EngineHarness harness_{{960, 640}, 2.0f};
};

TEST_F(IconTest, ItemIconIsItsPicture) {
    auto scroll = adopt(new RQItem(3, 1));
    engine::Sprite* icon = scroll->getIconSprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getChildByTag(100), nullptr);
    // Item 30 has no picture file, which gives a null icon instead of an empty sprite.
    auto unknown = adopt(new RQItem(30, 1));
    EXPECT_EQ(unknown->getIconSprite(), nullptr);  // no such picture
}

TEST_F(IconTest, FrameByQualityOrSuit) {
    struct Case {
        int id, quality;
        // The last two cases have the same quality, 4, but the piece with id 4 gets the 16 pixel
        // frame instead of the 14 pixel one.
        float frameSide;  // each frame picture has its own size; 0 for no frame
    } cases[] = {{0, 0, 0}, {0, 2, 10}, {0, 3, 12}, {0, 4, 14}, {4, 4, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        auto piece = adopt(new RQEquipment(equipmentRow(c.id), c.id, c.quality, 0));
        // The path is set to a picture that exists, so every id can load an icon.
        piece->iconPath = "UIImages/equipIcon/equipIcon00.png";
        engine::Sprite* icon = piece->getIconSprite();
        ASSERT_NE(icon, nullptr);
        engine::Node* frame = icon->getChildByTag(100);
        if (c.frameSide == 0) {
            EXPECT_EQ(frame, nullptr);
            continue;
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getContentSizeInPixels().width, c.frameSide);
        EXPECT_EQ(frame->getPositionInPixels(), (engine::Point{32, 32}));
    }
}

TEST_F(IconTest, BlessedPieceRunsTheBlessingAnimation) {
    // The hook has no captures, so it reports through statics, which are cleared first because
    // they outlive a run.
    static std::string played;
    static engine::Node* playedOn;
    played.clear();
    playedOn = nullptr;
    presentationLinks().runAnimationFile = [](const std::string& file, engine::Node* node) {
        played = file;
        playedOn = node;
    };
    auto piece = adopt(new RQEquipment(equipmentRow(0), 0, 2, 0));
    piece->getIconSprite();
    EXPECT_EQ(played, "");
    piece->Bless();
    engine::Sprite* icon = piece->getIconSprite();
    EXPECT_EQ(played, "skill/fangkuang/fkA.act");
    EXPECT_EQ(playedOn, icon);
}

}  // namespace
