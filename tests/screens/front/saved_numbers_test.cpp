// A save whose numbers lie anywhere in the int range, as damage or an edit leaves them, still
// continues to a main map that works; every number is read into its table's range.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "src/core/game_tools_text.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "src/save/save_settings.h"
#include "src/screens/front/main_menu_layer.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/screens/hub/ui_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

using front_test::screenOnStage;

// A level-10 hero of profession 2 with one mercenary, Bryn, in the team.
constexpr const char* kHeroAtt = "skill/headImages/play5.png,,10,300,90,12,2,0,1,40,0,0,0,0,0,0,0,0,0,0,0,0,0,5";
// Nineteen comma-separated fields, counted from 0 the way withField counts them: field 2 is
// profession 3, field 4 is level 15 and field 18 is current SP 100. Adding or dropping a field
// here shifts each later index in the mercenary test's table.
constexpr const char* kMercenaryEntry = "0,(Bryn),3,1,15,2,1200,150,110,80,60,40,11,12,13,14,15,1000,100";
// Opens with the semicolon that follows the mercenary block's closing brace, so it is appended
// straight after ";}". The three groups are the team's positions, its indices and a last group
// that the tests leave as it is.
constexpr const char* kTeam = ";{0,1,-1,-1,};{0,1,2,};{1,2,3,4,5,6,|};";

// Replaces one comma-separated piece, counted from 0: withField(kHeroAtt, 2, -1) turns ",,10,300"
// into ",,-1,300". The hero's empty second piece has to survive the split, or the later indices
// would point one field too far. The index is not checked, so it must lie below the number of
// pieces.
std::string withField(const std::string& text, std::size_t field, int value) {
    std::vector<std::string> fields = GameTools::splitString(text, ",");
    fields[field] = std::to_string(value);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    return joined;
}

class SavedNumbers : public front_test::FrontTest {
protected:
    // Both strings go into the store exactly as given, so a caller can plant any number in them.
    // The other keys hold ordinary values, which leaves the planted number as the only unusual
    // thing in a case.
    void writeSave(const std::string& heroAtt, const std::string& mercenary) {
        RQUserDefault::SaveCounter batch;
        RQUserDefault* store = RQUserDefault::sharedUserDefault();
        store->setStringForKey("heroAtt", heroAtt);
        store->setStringForKey("heroEqu", "{}^{}^0");
        store->setStringForKey("extra_att", "|");
        store->setStringForKey("heroItemList", "0,0,0,0,0,0,0,");
        store->setStringForKey("heroSkillInfo", "34,41,-1,-1,-1,-1,;;;");
        store->setStringForKey("heroMercenary", mercenary);
        store->setIntegerForKey("intDiaNum", 10);
        store->setIntegerForKey("intGoldNum", 100);
        store->setIntegerForKey("playableMapLevel", 3);
        store->setIntegerForKey("tower_hightest_floor", 0);
        store->setIntegerForKey("user_id", 0);
        store->setIntegerForKey("curServerId", 0);
        store->setIntegerForKey("curAccountId", 1);
        store->setIntegerForKey("area", 3);
        store->setIntegerForKey("physical", 100);
        store->setIntegerForKey("teach_index", -1);
        store->setIntegerForKey("code", saveSettings().markerPending);
    }
    // A server record that lists the save in the first slot.
    void listSave() {
        // The account list has five places; the first names the save and -1 marks the other four
        // as empty. The summary stored under the save's name is the same in each case, whatever
        // extreme the save itself holds.
        Record servers = serverRecord();
        Record::Batch batch(servers);
        servers.setIntegerForKey("server_count", 1);
        servers.setIntegerForKey("server_0_id", 0);
        servers.setIntegerForKey("server_0_status", 1);
        servers.setStringForKey("server_0_url", "a.example");
        servers.setStringForKey("server_0_name", "S0");
        servers.setStringForKey("server_0_account", "a_file_android_0_0,-1,-1,-1,-1");
        servers.setStringForKey("a_file_android_0_0", "10,0,10,2,0,");
        servers.setBoolForKey("isCompleteBaseTeach", true);
        servers.setBoolForKey("isNewRecord", true);
    }
    // Order matters: the empty scene and one step take the previous case's screen off the stage
    // before the shared store and hero it used are dropped. The folder is emptied after that, and
    // the current record gets the name that listSave puts in the first place.
    void reset() {
        harness->runScene(engine::Scene::create());
        harness->step();
        MainMenuLayer::setIsInitData(false);
        RQUserDefault::purgeSharedUserDefault();
        RQDataBase::purgeSharedDataBase();
        for (const auto& entry : std::filesystem::directory_iterator(harness->writableFolder()))
            std::filesystem::remove_all(entry.path());
        sCurRecordFile = "a_file_android_0_0";
    }
    // The whole road: the record listing the save, the menu, Continue, the main map running.
    void expectAWorkingMainMap() {
        // Drops the store that writeSave filled, so that the menu and the main map work from what
        // was saved and not from values still held in memory.
        RQUserDefault::purgeSharedUserDefault();
        listSave();
        harness->runScene(MainMenuLayer::scene());
        MainMenuLayer* menu = screenOnStage<MainMenuLayer>();
        ASSERT_NE(menu, nullptr);
        // Without a record newGame would not be continuing a save, and the checks below would say
        // nothing about the planted number.
        ASSERT_TRUE(menu->hasRecord());
        menu->newGame();
        MainMapLayer* hub = until<MainMapLayer>();
        ASSERT_NE(hub, nullptr) << "the main map opens";
        harness->advance(2);
        // Comparing with the pointer taken before the two seconds also catches a main map that was
        // left and opened anew in the meantime.
        ASSERT_EQ(screenOnStage<MainMapLayer>(), hub) << "and stays";
        EXPECT_NE(hub->getMapSprite(), nullptr);
        EXPECT_NE(hub->getUILayer(), nullptr);
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        ASSERT_NE(hero, nullptr);
        EXPECT_GE(hero->getLevel(), 1);
        EXPECT_LE(hero->getLevel(), 70);
        EXPECT_GE(hero->getIndex(), 1);
        EXPECT_LE(hero->getIndex(), 22) << "a picture of the table";
        // Goes over whatever mercenaries were read; with none in the list, as a damaged count may
        // leave it, there is nothing to check and the case still passes.
        for (RQHero* mercenary : hero->getMercenaryList()) {
            EXPECT_GE(mercenary->getLevel(), 1);
            EXPECT_LE(mercenary->getLevel(), 70);
            EXPECT_GE(mercenary->getIndex(), 1);
            EXPECT_LE(mercenary->getIndex(), 22);
        }
        EXPECT_GE(hero->getGrade(), 0);
        EXPECT_LE(hero->getGrade(), 15);
        EXPECT_GE(hero->getPoint(), 0);
        EXPECT_LE(hero->getPoint(), 59999);
        // The getters sum what was read: they must hold too.
        EXPECT_GT(hero->getHp(), 0);
    }
};

// One number of a comma-separated entry: its label for failure messages, its place counted from 0
// as withField expects, and its upper limit.
struct Field {
    const char* name;
    std::size_t index;
    int top;  // the table's highest value; INT_MAX for a number without a table
};

// For level, with top 70, this gives INT_MIN, -1, 0, INT_MAX and 71. A top of INT_MAX adds no
// fifth value, because INT_MAX + 1 would overflow.
std::vector<int> extremesOf(const Field& field) {
    std::vector<int> values = {INT_MIN, -1, 0, INT_MAX};
    if (field.top != INT_MAX) values.push_back(field.top + 1);
    return values;
}

// Only one field departs from kHeroAtt at a time, so a failure points to that field through the
// trace. Six fields with a table give five values each and three without give four, 42 full roads
// to the main map in all.
TEST_F(SavedNumbers, EveryHeroNumberAtAnExtremeContinuesToAWorkingMainMap) {
    const Field fields[] = {
        {"level", 2, 70}, {"current HP", 3, INT_MAX}, {"current SP", 4, INT_MAX}, {"experience", 5, INT_MAX},
        {"profession", 6, 10}, {"sex", 7, 1}, {"grade", 8, 15}, {"point", 9, 59999}, {"skill grid", 23, 6},
    };
    for (const Field& field : fields) {
        for (const int value : extremesOf(field)) {
            SCOPED_TRACE(std::string(field.name) + " " + std::to_string(value));
            reset();
            writeSave(withField(kHeroAtt, field.index, value), std::string("1;{") + kMercenaryEntry + ";}" + kTeam);
            expectAWorkingMainMap();
            // An ASSERT inside expectAWorkingMainMap returns from that helper only; without this
            // test the loop would carry on with the next case after a fatal failure.
            if (HasFatalFailure()) return;
        }
    }
}

// Here the hero stays ordinary and the mercenary's fields 2 to 18 vary one by one; fields 0 and 1,
// the leading number and the name, keep their values.
TEST_F(SavedNumbers, EveryMercenaryNumberAtAnExtremeContinuesToAWorkingMainMap) {
    const Field fields[] = {
        {"profession", 2, 10},  {"sex", 3, 1},         {"level", 4, 70},      {"rank", 5, INT_MAX},
        {"HP", 6, INT_MAX},     {"SP", 7, INT_MAX},    {"speed", 8, INT_MAX}, {"maximum attack", 9, INT_MAX},
        {"minimum attack", 10, INT_MAX}, {"defence", 11, INT_MAX}, {"dodge", 12, INT_MAX}, {"hit", 13, INT_MAX},
        {"critical", 14, INT_MAX}, {"break-defence", 15, INT_MAX}, {"toughness", 16, INT_MAX},
        {"current HP", 17, INT_MAX}, {"current SP", 18, INT_MAX},
    };
    for (const Field& field : fields) {
        for (const int value : extremesOf(field)) {
            SCOPED_TRACE(std::string(field.name) + " " + std::to_string(value));
            reset();
            writeSave(kHeroAtt, "1;{" + withField(kMercenaryEntry, field.index, value) + ";}" + kTeam);
            expectAWorkingMainMap();
            if (HasFatalFailure()) return;
        }
    }
    // The count and the team's positions and indices.
    for (const int value : {INT_MIN, -1, 0, 2, INT_MAX}) {
        // The same value goes into the count, the four positions and the three indices, while
        // exactly one mercenary entry follows. So 2 announces one entry more than there is and 0
        // one fewer, and the text reads "2;{...;};{2,2,2,2,};{2,2,2,};" before the unchanged last
        // group.
        SCOPED_TRACE("count and team " + std::to_string(value));
        reset();
        const std::string v = std::to_string(value);
        writeSave(kHeroAtt, v + ";{" + kMercenaryEntry + ";};{" + v + "," + v + "," + v + "," + v + ",};{" + v + "," + v +
                                "," + v + ",};{1,2,3,4,5,6,|};");
        expectAWorkingMainMap();
        if (HasFatalFailure()) return;
    }
}

}  // namespace
