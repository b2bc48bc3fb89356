#pragma once

// The hero screens' test bed: the widgets' one (the headless engine on the shipped content pack,
// the whole game linked, a hero of our choosing) with the hero information screen opened over the
// harness screen, which stands in for the opener and its money display.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label_ttf.h"
#include "src/core/configuration.h"
#include "src/core/utility_nodes.h"
#include "src/screens/hero/role_info_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"
#include "tests/widgets/widget_test_support.h"

namespace hero_test {

class HeroScreenTest : public widget_test::WidgetTest {
protected:
    void TearDown() override {
        RoleInfoLayer::purgeSharedRoleInfoLayer();
        RoleInfoLayer::setEnterScene(-1);
        WidgetTest::TearDown();
    }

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

    // A stored piece the test hero can wear, of the type, with an attack bonus through its level.
    RQEquipment* storePiece(int type, int gold = 100) {
        engine::RefPtr<RQEquipment> piece = makePiece(1, gold, 0, type);
        data()->getHero()->addEquipToStorage(piece.get(), -1);
        return piece.get();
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
