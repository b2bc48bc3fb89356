#pragma once

// The hero screens' test bed: the widgets' one (the headless engine on the shipped content pack,
// the whole game linked, a hero of our choosing) with the hero information screen opened over the
// harness screen, which stands in for the opener and its money display.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/model/attribute_value.h"
#include "src/net/curl_net_manager.h"
#include "src/net/net_manager.h"
#include "src/net/net_settings.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "tests/support/loopback_network.h"
#include "tests/support/test_game_server.h"
#include "tests/widgets/widget_test_support.h"

namespace hero_test {

class HeroScreenTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        rqtest::startFreshNetwork();
    }
    void TearDown() override {
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        RoleInfoLayer::setEnterScene(-1);
        rqtest::endFreshNetwork(server);
        WidgetTest::TearDown();
    }

    // The loopback game server as the game server.
    rqtest::TestGameServer& startServer() {
        server = std::make_unique<rqtest::TestGameServer>();
        server->useAsGameServer();
        return *server;
    }
    // Steps frames (with a short real pause each) until the predicate holds or 8 s have passed.
    template <class Predicate>
    bool stepUntil(Predicate done) {
        return rqtest::stepUntil(*harness, done);
    }
    // The requests of that command the server received.
    std::vector<rqtest::ReceivedRequest> requestsOf(const std::string& command) const {
        std::vector<rqtest::ReceivedRequest> found;
        if (!server) return found;
        for (const rqtest::ReceivedRequest& request : server->requests()) {
            if (request.command == command) found.push_back(request);
        }
        return found;
    }

    std::unique_ptr<rqtest::TestGameServer> server;

    // Opens the shared screen as the main map would (enter scene unchanged).
    RoleInfoLayer* openInfo(int enterScene = -1) {
        RoleInfoLayer::setEnterScene(enterScene);
        RoleInfoLayer* info = RoleInfoLayer::sharedRoleInfoLayer();
        screen->addChild(info, 50, 2500);
        info->setFatherNode(screen);
        screen->father = screen;
        harness->step();
        return info;
    }

    // A stored piece the test hero can wear, of the type: maximum attack +12 and speed -3.
    RQEquipment* storePiece(int type, int gold = 100) {
        engine::RefPtr<RQEquipment> piece = makePiece(1, gold, 0, type);
        piece->baseAttribute1 = {ATT_MAX_ATTACK, 12, 12};
        piece->baseAttribute2 = {};
        piece->randomAttributes = {{ATT_SPEED_POINT, -3, 0}};
        data()->getHero()->addEquipToStorage(piece.get(), -1);
        return piece.get();
    }

    static engine::Point middle(const engine::Rect& rect) { return {rect.getMidX(), rect.getMidY()}; }
    // Where a player presses a status-bag cell: on its drawn icon (where a drag starts) or on its
    // drawn name (where a move scrolls the list).
    static engine::Point iconPart(RQListWidget* list, int index) {
        return middle(Utility::getNodeTouchRect(static_cast<RQEquipListItem*>(list->getListItem(index))->getIconSprite()));
    }
    static engine::Point namePart(RQListWidget* list, int index) {
        return middle(Utility::getNodeTouchRect(static_cast<RQEquipListItem*>(list->getListItem(index))->getNameLabel()));
    }
    // The first touch rectangle of the screen with the tag.
    static engine::Rect touchRect(RoleInfoLayer* info, int tag) {
        for (const TouchRect& rect : info->getTouchRects()) {
            if (rect.tag == tag) return rect.rect;
        }
        ADD_FAILURE() << "no touch rectangle " << tag;
        return {};
    }
    // The centre of the first touch rectangle of the screen with the tag.
    static engine::Point rectCentre(RoleInfoLayer* info, int tag) { return middle(touchRect(info, tag)); }
    // Down, a few moves, up: a drag slow enough for the screen to see every step.
    void dragTo(engine::Point from, engine::Point to) {
        harness->touchDown(from);
        for (int i = 1; i <= 4; ++i) {
            harness->touchMove({from.x + (to.x - from.x) * static_cast<float>(i) / 4,
                                from.y + (to.y - from.y) * static_cast<float>(i) / 4});
        }
        harness->touchUp(to);
        harness->step();
    }

    engine::Node* node(RoleInfoLayer* info, const std::string& path) { return Utility::getNodeByTag(info, path, 0); }
    std::string text(RoleInfoLayer* info, const std::string& path) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node(info, path));
        return label ? label->getString() : std::string("<none>");
    }
    // The centre of the list's cell (GL points).
    static engine::Point cellCentre(RQListWidget* list, int index) { return centreOf(list->getListItem(index)); }
};

}  // namespace hero_test
