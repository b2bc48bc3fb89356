/*
 * Checks that the display links installed by the widgets build real label panels and share one
 * link registry with RQNoticePanel. The installed functions are global, so the test saves them
 * first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include "src/core/display_links.h"
#include "src/widgets/core_display_links.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/notice_panel.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(CoreDisplayLinks, TheCoreBuildsOnTheWidgetsPanelAndLinkRegistry) {
    rqtest::EngineHarness harness;
    const DisplayLinks saved = displayLinks();
    installWidgetDisplayLinks();
    RQNoticePanel::resetLinkCounters();

    std::unique_ptr<LabelFlowPanel> flow = displayLinks().createLabelPanel(120, 4);
    auto* panel = dynamic_cast<RQLabelPanel*>(flow->node());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(flow->getWidth(), 120);
    flow->addLabelTTFWithTag("https://example.org/a/long/address/that/wraps", 20, {255, 255, 255}, 0, 1000, false);
    EXPECT_GT(flow->getHeight(), 0);
    EXPECT_GE(displayLinks().linkCount(1000), 2);
    EXPECT_EQ(displayLinks().linkCount(1000), RQNoticePanel::getHMnumber(1000));

    const std::size_t before = RQNoticePanel::getAddressList().size();
    displayLinks().setLinkAddress("https://example.org", 1000);
    ASSERT_EQ(RQNoticePanel::getAddressList().size(), before + 1);
    // The result is the zero-based index of the address just appended: with 3 addresses before,
    // the new one is number 3.
    EXPECT_EQ(RQNoticePanel::sendNoticeEMail(1000), static_cast<int>(before));
    displayLinks() = saved;
}

}  // namespace
