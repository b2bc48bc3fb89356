// The town screens' tutorial steps as a player meets them: the shop's offer and its Buy, the
// tavern's first task and the market's first offer.
#include <functional>
#include <string>

#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"
#include "src/model/hero.h"
#include "src/model/task.h"
#include "src/screens/town/map_mercenary_market_layer.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/screens/town/map_tavern_task_layer.h"
#include "src/screens/tower/teach_layer.h"
#include "src/widgets/equip_infor_panel.h"
#include "src/widgets/list_widget.h"
#include "src/widgets/mercenary_list_item.h"
#include "src/widgets/role_property.h"
#include "tests/screens/hub/teach_steps.h"
#include "tests/screens/town_services/town_test_support.h"

namespace town_services_test {
namespace {

using Opened = engine::Node*;
using Area = std::function<engine::Rect(Opened)>;
using Check = std::function<bool(Opened)>;
using Picture = std::function<const engine::Node*(Opened)>;

template <class Screen>
Opened openScreen(engine::Node* under) {
    Screen* opened = Screen::create();
    if (opened == nullptr) return nullptr;
    under->addChild(opened, 10, 2500);
    opened->setFatherNode(under);
    return opened;
}

struct Row {
    const char* script;
    Opened (*open)(engine::Node* under);
    Area target;       // the touch area of what the step names
    Picture picture;   // what a player sees of it
    const char* next;  // the step shown after the tap; "<none>": no overlay is left
    Check done;        // what the tap on the real node did
};

const Row kRows[] = {
    {"teach_shop_4.plist", &openScreen<MapShopLayer>,
     [](Opened) { return MapShopLayer::getWidget(1)->getListItem(0)->hitRectOnScreen(); },
     [](Opened) -> const engine::Node* { return MapShopLayer::getWidget(1)->getListItem(0); }, "teach_shop_6.plist",
     [](Opened shop) { return shop->getChildByTag(RQEquipInforPanel::kTag) != nullptr; }},
    {"teach_shop_6.plist", &openScreen<MapShopLayer>,
     [](Opened shop) {
         auto* panel = dynamic_cast<RQEquipInforPanel*>(shop->getChildByTag(RQEquipInforPanel::kTag));
         return panel && panel->getButton1() ? Utility::getNodeTouchRect(panel->getButton1()) : engine::Rect{};
     },
     [](Opened shop) -> const engine::Node* {
         auto* panel = dynamic_cast<RQEquipInforPanel*>(shop->getChildByTag(RQEquipInforPanel::kTag));
         return panel ? panel->getButton1() : nullptr;
     },
     "teach_shop_8.plist",
     [](Opened shop) { return static_cast<MapShopLayer*>(shop)->getTeachPiece() == nullptr; }},
    {"task/teach_task_enter1.plist", &openScreen<MapTavernTaskLayer>,
     [](Opened tavern) {
         engine::Node* row = static_cast<MapTavernTaskLayer*>(tavern)->getRoot()->getChildByTag(
             MapTavernTaskLayer::kFirstRowTag);
         return row ? Utility::getNodeTouchRect(row) : engine::Rect{};
     },
     [](Opened tavern) -> const engine::Node* {
         return static_cast<MapTavernTaskLayer*>(tavern)->getRoot()->getChildByTag(MapTavernTaskLayer::kFirstRowTag);
     },
     "task/teach_task_enter7.plist",
     [](Opened tavern) {
         RQTask* task = static_cast<MapTavernTaskLayer*>(tavern)->selectedTask();
         return task && task->accepted;
     }},
    {"mercenary/teach_mercenary_enter1.plist", &openScreen<MapMercenaryMarketLayer>,
     [](Opened market) {
         // Where the market takes a tap on its first offer.
         auto* screen = static_cast<MapMercenaryMarketLayer*>(market);
         const engine::Point at = screen->getOfferCell(0)->getPositionInPixels();
         const engine::Point origin = Utility::getabsolutePos(screen);
         const engine::Rect area = GameTools::RQ_RECT_PIXELS_TO_POINTS({at.x - 140, at.y - 50, 280, 100});
         return engine::Rect{area.getMinX() + origin.x, area.getMinY() + origin.y, area.size.width, area.size.height};
     },
     [](Opened market) -> const engine::Node* { return static_cast<MapMercenaryMarketLayer*>(market)->getOfferCell(0); },
     "<none>", [](Opened market) { return teach_steps::findUnder<RQRoleProperty>(market) != nullptr; }},
};
const teach_steps::HoleRows kRegistered(kRows);

class TownTeachTest : public TownTest {};

// Every step before the row's is done by tapping its hole; the row's hole holds the on-screen
// rectangle of what it names, and a tap at the middle of the real node goes on to the next step
// and does what the node does.
TEST_F(TownTeachTest, EveryTownHoleHoldsItsNodeAndATapThereGoesOn) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.script);
        makeHero(15);
        setMoney(100000, 20);
        MapShopLayer::resetData();
        isTeachStatus = true;
        const engine::RefPtr<engine::Node> opened(row.open(screen));
        ASSERT_NE(opened, nullptr);
        harness->step(0);
        const auto shown = [&] {
            TeachLayer* overlay = teach_steps::findUnder<TeachLayer>(opened.get(), true);
            return overlay ? overlay->getScriptName() : std::string("<none>");
        };
        for (int step = 0; step < 3 && shown() != row.script; ++step) {
            ASSERT_NE(shown(), "<none>") << "no overlay before " << row.script;
            teach_steps::tapHole(*harness, teach_steps::findUnder<TeachLayer>(opened.get(), true));
        }
        ASSERT_EQ(shown(), row.script);
        const engine::Rect target = teach_steps::inWindow(row.target(opened.get()));
        const engine::Node* seen = row.picture(opened.get());
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(teach_steps::stepShows(teach_steps::findUnder<TeachLayer>(opened.get(), true), target,
                                           teach_steps::drawnPicture(seen)));

        harness->tap(teach_steps::middleOf(target));
        harness->advance(0.3f);
        EXPECT_EQ(shown(), row.next);
        EXPECT_TRUE(row.done(opened.get())) << "the tap did not reach the real node";
        opened->removeFromParent(true);
        MapShopLayer::resetData();
        isTeachStatus = false;
    }
}

}  // namespace
}  // namespace town_services_test
