/*
 * Installs the widget links and then works through widgetLinks() alone, to show that the core gets
 * a real RQLabelPanel and shares the link counters and address list of RQNoticePanel.
 */
#include <gtest/gtest.h>

#include "src/core/links/links.h"
#include "src/widgets/install_links.h"
#include "src/widgets/label_panel.h"
#include "src/widgets/notice_panel.h"
#include "tests/support/engine_harness.h"

namespace {

TEST(WidgetLinksInstaller, TheCoreBuildsOnTheWidgetsPanelAndLinkRegistry) {
    rqtest::EngineHarness harness;
    installWidgetLinks();
    // The counters are static, so they start from zero here and the count below comes from this
    // one text.
    RQNoticePanel::resetLinkCounters();

    std::unique_ptr<LabelFlowPanel> flow = widgetLinks().createLabelPanel(120, 4);
    auto* panel = dynamic_cast<RQLabelPanel*>(flow->node());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(flow->getWidth(), 120);
    flow->addLabelTTFWithTag("https://example.org/a/long/address/that/wraps", 20, {255, 255, 255}, 0, 1000, false);
    EXPECT_GT(flow->getHeight(), 0);
    EXPECT_GE(widgetLinks().linkCount(1000), 2);
    EXPECT_EQ(widgetLinks().linkCount(1000), RQNoticePanel::getHMnumber(1000));

    const std::size_t before = RQNoticePanel::getAddressList().size();
    widgetLinks().setLinkAddress("https://example.org", 1000);
    ASSERT_EQ(RQNoticePanel::getAddressList().size(), before + 1);
    // The new record was appended, so its index equals the size of the list before the call.
    EXPECT_EQ(RQNoticePanel::sendNoticeEMail(1000), static_cast<int>(before));
    clearLinks();
}

}  // namespace
