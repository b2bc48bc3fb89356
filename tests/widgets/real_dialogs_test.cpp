/*
 * Drives the confirm, notice and general dialogs through the harness the way a player would: each
 * test attaches a dialog to a screen, steps once, then taps nodes found by tag path or getter. In
 * the confirm and notice tests the clock is moved on by 0.3 s between tap and check, because a
 * button's effect waits for its press feedback. The last test leaves dialogs aside and checks the
 * seam that supplies the hero's name.
 */
#include <gtest/gtest.h>

#include "src/core/utility_nodes.h"
#include "src/widgets/confirm_layer.h"
#include "src/widgets/notice_panel.h"
#include "src/widgets/prompt_layer.h"
#include "widget_test_support.h"

namespace {

// The dialogs on the shipped content pack with the core's real bodies, buttons and press feedback.
class RealDialogs : public widget_test::WidgetTest {};

class Screen : public engine::Layer {
public:
    void confirmed() { ++confirms; }
    int confirms = 0;
};

TEST_F(RealDialogs, TheConfirmBoxRunsItsCallbackAfterTheRealFeedback) {
    auto* owner = engine::createAutoreleased<Screen>();
    screen->addChild(owner);
    ConfirmLayer::setTouchPriority(-200);
    ConfirmLayer* box = ConfirmLayer::layerWithCallFunc("Leave the board?", 500, 250, 0, owner, &Screen::confirmed, true,
                                                        engine::TextAlignment::Left);
    ASSERT_NE(box, nullptr);
    // The box leaves its owner once confirmed, so this reference keeps it alive for the
    // getParent() check at the end.
    engine::RefPtr<ConfirmLayer> keep(box);
    ASSERT_EQ(box->getTouchAreas().size(), 3u);  // confirm, cancel, close mark
    owner->addChild(box);
    harness->step(0);
    harness->tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
    EXPECT_EQ(owner->confirms, 0);
    harness->advance(0.3f);
    EXPECT_EQ(owner->confirms, 1);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_EQ(effectsPlayed("UI_confirm.wav"), 1);
}

// At namespace scope because the openUrl lambda captures nothing. It outlives a test, so the test
// clears it first.
std::vector<std::string> opened;

TEST_F(RealDialogs, TheNoticeBoxNumbersTheLinksOfTheRealColouredText) {
    opened.clear();
    townLinks().openUrl = [](const std::string& address) { opened.push_back(address); };
    RQNoticePanel* box = RQNoticePanel::NoticeLayerWithCallFunc(
        "#ffffffWrite to /@help@example.org/@ any time.#ffffffOr visit /!https://example.org/! today.", 1, nullptr, {},
        false, 760, 550);
    ASSERT_NE(box, nullptr);
    engine::RefPtr<RQNoticePanel> keep(box);
    screen->addChild(box, 10000);
    harness->step(0);
    EXPECT_EQ(box->getTag(), RQNoticePanel::kTag);
    ASSERT_NE(Utility::getNodeByTag(box, "1,2,3,0,0,900", 0), nullptr);
    ASSERT_NE(Utility::getNodeByTag(box, "1,2,3,0,0,1000", 0), nullptr);
    const widgets::TouchArea* web = nullptr;
    for (const auto& area : box->getTouchAreas()) {
        if (area.tag == 1000) web = &area;
    }
    ASSERT_NE(web, nullptr);
    harness->tap({web->rect.getMidX(), web->rect.getMidY()});
    // The web link does not open at once: it puts a confirm box tagged 2500 on the notice, and
    // only its confirm button passes the address on.
    auto* ask = static_cast<ConfirmLayer*>(box->getChildByTag(2500));
    ASSERT_NE(ask, nullptr);
    harness->tap(centreOf(Utility::getNodeByTag(ask, "1,1", 0)));
    harness->advance(0.3f);
    // The slash before the closing exclamation mark belongs to the link mark, so it is not part of
    // the opened address.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org"}));
    harness->tap(centreOf(Utility::getNodeByTag(box, "1,1", 0)));
    harness->advance(0.3f);
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(RealDialogs, TheGeneralDialogStandsOnTheRealFrame) {
    RQGenralConfirmLayer* dialog = RQGenralConfirmLayer::layerWithHandlers(screen, nullptr, nullptr, 550, 300, "Pay?");
    ASSERT_NE(dialog, nullptr);
    engine::RefPtr<RQGenralConfirmLayer> keep(dialog);
    ASSERT_NE(dialog->getConfirmButton(), nullptr);
    screen->addChild(dialog);
    harness->step(0);
    harness->tap(centreOf(dialog->getCancelButton()));
    // Both handlers are null and no time is advanced, so cancelling has to close the dialog within
    // the tap itself.
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// Every mail to support carries the player's name: the real seam reads it from the game data.
TEST_F(RealDialogs, TheMailsHeroNameIsTheGameDatasHero) {
    makeHero(5);
    EXPECT_EQ(widgetSeams().heroName(), "Tester");
    data()->deleteHero();
    EXPECT_EQ(widgetSeams().heroName(), "");
}

}  // namespace
