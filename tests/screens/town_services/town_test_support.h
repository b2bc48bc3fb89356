#pragma once

// The town screens' test bed: the widgets' one (headless engine on the shipped pack, the whole
// game linked, a hero of our choosing, a fixed seed) with a settable clock, money helpers and a
// look at what was saved.

#include <gtest/gtest.h>

#include <ctime>

#include "src/core/game_tools_random.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/widgets/confirm_layer.h"
#include "tests/widgets/widget_test_support.h"

namespace town_services_test {

inline std::time_t& clockSeconds() {
    static std::time_t seconds = 1800000000;
    return seconds;
}
inline GameTools::ClockReading testClock() { return {clockSeconds(), 0}; }

class TownTest : public widget_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        clockSeconds() = 1800000000;
        GameTools::setClock(&testClock);
        GameTools::resetRandomSeed();
        isTeachStatus = false;
    }
    void TearDown() override {
        isTeachStatus = false;
        GameTools::setClock(nullptr);
        WidgetTest::TearDown();
    }
    void setMoney(int gold, int diamonds) {
        RQUserDefault::SaveCounter batch;
        data()->saveGoldNum(gold);
        data()->saveDiaNum(diamonds);
    }
    bool confirmBoxOpen(engine::Node* parent) const { return parent->getChildByTag(ConfirmLayer::kTag) != nullptr; }
    // What the account's file holds now.
    static std::string savedText(const char* key) {
        return RQUserDefault::sharedUserDefault()->getStringForKey(key);
    }
};

}  // namespace town_services_test
