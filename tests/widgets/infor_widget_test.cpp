/*
 * Checks how an information box turns semicolon-separated lines into labels. The fixture builds a
 * 200 by 100 box, and the tests pass lines to setInformation and read the labels back by child
 * index. The last line given becomes label 0 at the bottom, so expected indexes run against the
 * order of the input.
 */
#include <gtest/gtest.h>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/widgets/infor_widget.h"
#include "tests/support/engine_harness.h"

namespace {

class InforBox : public ::testing::Test {
protected:
    void SetUp() override {
        // The size table is global, so it is set before the box is built and reset in TearDown.
        iFontSize[48] = 24;
        box_.reset(RQInforWidget::inforWidgetWithWH(200, 100));
        box_->release();  // the factory's reference; the RefPtr holds the one left
    }
    void TearDown() override { resetConfigurationGlobals(); }
    // The cast is unchecked, which holds as long as the box has nothing but labels as children.
    engine::LabelTTF* label(std::size_t i) { return static_cast<engine::LabelTTF*>(box_->getChildren().at(i)); }

    rqtest::EngineHarness harness_;
    engine::RefPtr<RQInforWidget> box_;
};

TEST_F(InforBox, LinesStackFromTheBottomUp) {
    box_->setInformation({"<labelColor:255,0,0>;Red;end", "<line:1>;;x", "Plain;end"});
    ASSERT_EQ(box_->getChildrenCount(), 2u);  // the spacer line has no label
    EXPECT_EQ(label(0)->getString(), "Plain");
    EXPECT_EQ(label(0)->getPositionInPixels(), (engine::Point{100, 13}));
    EXPECT_EQ(label(0)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(label(1)->getString(), "Red");
    // Rows are 26 pixels apart and the lowest centre is at 13. The spacer takes up a row, so "Red"
    // sits two rows above "Plain", at 13 + 52 = 65.
    EXPECT_EQ(label(1)->getPositionInPixels(), (engine::Point{100, 13 + 2 * 26}));
    EXPECT_EQ(label(1)->getColor(), (engine::Color3B{255, 0, 0}));
}

TEST_F(InforBox, ASecondCallReplacesTheLabels) {
    box_->setInformation({"a;end", "b;end"});
    box_->setInformation({"<labelColor:255,0,0>;end"});  // two pieces: the attribute piece is the text
    ASSERT_EQ(box_->getChildrenCount(), 1u);
    EXPECT_EQ(label(0)->getString(), "<labelColor:255,0,0>");
    EXPECT_EQ(label(0)->getColor(), (engine::Color3B{255, 0, 0}));
}

TEST_F(InforBox, MalformedLinesFallBack) {
    box_->setInformation({"alone", ";;", "<labelColor:9>;short colour;end"});
    ASSERT_EQ(box_->getChildrenCount(), 3u);
    EXPECT_EQ(label(0)->getString(), "short colour");
    EXPECT_EQ(label(0)->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(label(1)->getString(), "");
    EXPECT_EQ(label(2)->getString(), "alone");
}

}  // namespace
