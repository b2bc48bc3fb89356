/*
 * Checks the readers that turn dictionary texts into numbers, colours, points and rectangles, and
 * the conversions between points and pixels. The readers get their input from a dictionary rebuilt
 * for each test. The conversions take no dictionary; they depend on the platform number iPlatfrom
 * and the director's content scale factor, both global, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/base/dictionary.h"
#include "engine/base/string_object.h"
#include "engine/director/director.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_values.h"

namespace {

class GameToolsValues : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests assign iPlatfrom, so it has to be reset before the next one relies on the
        // default.
        resetConfigurationGlobals();
        dictionary_ = engine::RefPtr<engine::Dictionary>(engine::Dictionary::create());
    }
    void TearDown() override {
        engine::Director::shared()->setContentScaleFactor(1);
        // Drop the fixture's own reference before draining the pool, so that objects left over
        // from the test can go now and not in a later test.
        dictionary_.reset();
        engine::AutoreleasePool::current().drain();
    }
    void set(const char* key, const char* text) { dictionary_->setObject(key, engine::String::create(text)); }
    engine::Dictionary* dict() { return dictionary_.get(); }

    engine::RefPtr<engine::Dictionary> dictionary_;
};

TEST_F(GameToolsValues, ScalarReadersFollowTheCLibrary) {
    set("n", "12abc");
    set("f", " 2.5e1x");
    set("t", "true");
    set("one", "1");
    set("word", "hello");
    dictionary_->setObject("dict", engine::Dictionary::create());
    EXPECT_EQ(GameTools::valueForKey("word", dict()), "hello");
    EXPECT_EQ(GameTools::valueForKey("missing", dict()), "");
    EXPECT_EQ(GameTools::valueForKey("dict", dict()), "");  // not a text
    EXPECT_EQ(GameTools::valueForKey("word", nullptr), "");
    EXPECT_EQ(GameTools::intForKey("n", dict()), 12);
    EXPECT_EQ(GameTools::intForKey("word", dict()), 0);
    EXPECT_FLOAT_EQ(GameTools::floatForKey("f", dict()), 25.0f);
    EXPECT_FALSE(GameTools::boolForKey("t", dict()));  // atoi("true") is 0
    EXPECT_TRUE(GameTools::boolForKey("one", dict()));
    EXPECT_FALSE(GameTools::boolForKey("missing", nullptr));
}

TEST_F(GameToolsValues, SeveralNumbersFromOneText) {
    set("colour", "300,20x,-1");
    set("point", "1.5, 2");
    set("rect", "1,2,3");
    set("ccpoint", "{12.5,30}");
    set("ccrect", "{0,0,64,32}");
    set("short", "5");
    // Each number is cut to one byte: 300 becomes 300 - 256 = 44 and -1 becomes 255, while "20x"
    // reads as 20.
    EXPECT_EQ(GameTools::ccc3ForKey("colour", dict()), (engine::Color3B{44, 20, 255}));
    EXPECT_EQ(GameTools::ccc3ForKey("short", dict()), (engine::Color3B{5, 0, 0}));
    EXPECT_EQ(GameTools::pointForKey("point", dict()), (engine::Point{1.5f, 2}));
    // Numbers absent from the text count as 0, here the height.
    EXPECT_EQ(GameTools::rectForKey("rect", dict()), (engine::Rect{1, 2, 3, 0}));
    EXPECT_EQ(GameTools::ccPointForKey("ccpoint", dict()), (engine::Point{12.5f, 30}));
    EXPECT_EQ(GameTools::ccRectForKey("ccrect", dict()), (engine::Rect{0, 0, 64, 32}));
    EXPECT_EQ(GameTools::ccRectForKey("missing", dict()), (engine::Rect{}));
    EXPECT_EQ(GameTools::pointForKey("missing", nullptr), (engine::Point{}));
}

TEST_F(GameToolsValues, TouchRectMarginOnlyOnAndroid) {
    // The margin of 10 is added on every side: the origin moves to 90, and the size grows by twice
    // the margin, 50 to 70 and 20 to 40.
    EXPECT_EQ(GameTools::RQ_SCALE_TOUCHRECT({100, 100, 50, 20}, 10), (engine::Rect{90, 90, 70, 40}));
    iPlatfrom = 1;
    EXPECT_EQ(GameTools::RQ_SCALE_TOUCHRECT({100, 100, 50, 20}, 10), (engine::Rect{100, 100, 50, 20}));
}

TEST_F(GameToolsValues, PixelPointConversionsRoundTrip) {
    const engine::Rect rect{10, 20, 30, 40};
    // The scale factor is 1 here, so this guards the pairing of the functions; the next test
    // covers real scaling.
    EXPECT_EQ(GameTools::RQ_RECT_POINTS_TO_PIXELS(GameTools::RQ_RECT_PIXELS_TO_POINTS(rect)), rect);
    EXPECT_EQ(GameTools::RQ_SIZE_PIXELS_TO_POINTS(GameTools::RQ_SIZE_POINTS_TO_PIXELS({3, 4})), (engine::Size{3, 4}));
    iPlatfrom = 2;
    EXPECT_EQ(GameTools::RQ_NUM_PIXELS_TO_POINTS(7.5f), 7.5f);
}

TEST_F(GameToolsValues, ConversionsFollowTheContentScaleFactor) {
    engine::Director::shared()->setContentScaleFactor(2);
    // With a factor of 2, points double on the way to pixels and pixels halve on the way back; 7.5
    // gives 15 and 3.75, so fractions are kept.
    EXPECT_EQ(GameTools::RQ_NUM_POINTS_TO_PIXELS(7.5f), 15.0f);
    EXPECT_EQ(GameTools::RQ_NUM_PIXELS_TO_POINTS(7.5f), 3.75f);
    EXPECT_EQ(GameTools::RQ_POINT_POINTS_TO_PIXELS({1, -2}), (engine::Point{2, -4}));
    EXPECT_EQ(GameTools::RQ_SIZE_PIXELS_TO_POINTS({8, 6}), (engine::Size{4, 3}));
    EXPECT_EQ(GameTools::RQ_RECT_POINTS_TO_PIXELS({1, 2, 3, 4}), (engine::Rect{2, 4, 6, 8}));
    EXPECT_EQ(GameTools::RQ_RECT_PIXELS_TO_POINTS({2, 4, 6, 8}), (engine::Rect{1, 2, 3, 4}));
    iPlatfrom = 1;  // other platforms work in pixels throughout
    EXPECT_EQ(GameTools::RQ_RECT_POINTS_TO_PIXELS({1, 2, 3, 4}), (engine::Rect{1, 2, 3, 4}));
}

}  // namespace
