#pragma once

// The town screens' test bed: the widgets' bed (headless engine on the shipped pack, the game
// data with a hero of our choosing) with the purchase flags and open purchases cleared. No Java
// VM runs in this program, so every Java call fails as it would without one.

#include <string>

#include "src/save/rq_user_default.h"
#include "src/screens/town/charge_layer.h"
#include "src/screens/town/purchase_ledger.h"
#include "tests/widgets/widget_test_support.h"

namespace town_test {

class TownTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ChargeLayer::resetPurchaseFlags();
        makeHero(1);
        data()->saveDiaNum(0);
        data()->saveGoldNum(0);
    }
    void TearDown() override {
        ChargeLayer::resetPurchaseFlags();
        WidgetTest::TearDown();
    }

    // Taps the centre of the node at the tag path below root, then lets the press feedback run.
    void tapPath(engine::Node* root, const std::string& path, float settle = 0.3f) {
        engine::Node* node = harness->findByTagPath(path, root);
        ASSERT_NE(node, nullptr) << path;
        harness->tap(centreOf(node));
        harness->advance(settle);
    }
    static int saved(const char* key) { return RQUserDefault::getIntegerForKey(key); }
};

}  // namespace town_test
