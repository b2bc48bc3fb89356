#pragma once

#include "engine/base/ref.h"
#include "engine/resources/file_utils.h"
#include "save_test_support.h"
#include "src/core/game_tools_random.h"
#include "src/save/rq_data_base.h"
#include "src/core/links/links.h"
#include "src/link_whole_game.h"

namespace save_test {

// A writable folder, the small fixture tables as the asset tree, the whole game linked, and no
// game data on both ends.
class DataBaseTest : public WritableFolderTest {
protected:
    void SetUp() override {
        WritableFolderTest::SetUp();
        engine::FileUtils::getInstance().setAssetRoot(std::string(RQ_TEST_FIXTURES) + "/save/tables");
        isCheckDataFile = false;
        GameTools::setFixedRandomSeed(7);
        clearLinks();
        linkWholeGame();
        RQDataBase::purgeSharedDataBase();
    }
    void TearDown() override {
        RQDataBase::purgeSharedDataBase();
        clearLinks();
        GameTools::clearFixedRandomSeed();
        GameTools::setClock(nullptr);
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::getInstance().setAssetRoot("");
        WritableFolderTest::TearDown();
    }

    RQDataBase* data() { return RQDataBase::sharedDataBase(); }
    RQUserDefault* store() { return RQUserDefault::sharedUserDefault(); }
    // Writes made by the save store since the call before.
    unsigned long writesSince(unsigned long& mark) {
        unsigned long now = RQUserDefault::writeCount();
        unsigned long made = now - mark;
        mark = now;
        return made;
    }
};

}  // namespace save_test
