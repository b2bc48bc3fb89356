// The save texts of the hero, its mercenaries, the tavern tasks, the market and the shop lists are
// user-editable: any texts must load as a (possibly repaired) hero or be left out, never read out
// of range or crash.
//
// Input: lines, in this order: "heroAtt", "heroEqu", "extra_att", "heroItemList", "heroSkillInfo",
// "heroMercenary", "taskDetail", "taskReward", "mercenaryShop_List", "shopEquList"; missing lines
// are absent keys.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "src/core/configuration.h"
#include "src/model/hero.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"
#include "throwaway_folder.h"

namespace {

RQDataBase* gameData() {
    static RQDataBase* data = [] {
        throwawayWritableFolder("saved_hero");
        sCurRecordFile = "fuzz_hero";
        isCheckDataFile = false;
        return RQDataBase::sharedDataBase();
    }();
    return data;
}

constexpr const char* kKeys[] = {"heroAtt",       "heroEqu",    "extra_att",  "heroItemList",       "heroSkillInfo",
                                 "heroMercenary", "taskDetail", "taskReward", "mercenaryShop_List", "shopEquList"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    RQDataBase* data = gameData();
    data->deleteHero();
    data->resetInit();
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    {
        RQUserDefault::SaveCounter batch;
        for (const char* key : kKeys) {
            const std::size_t end = input.find('\n');
            if (input.empty() && end == std::string_view::npos) {
                RQUserDefault::setStringForKey(key, "");
                continue;
            }
            // Only text XML can hold reaches the store; the rest is refused there.
            RQUserDefault::setStringForKey(key, std::string(input.substr(0, end)));
            input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        }
    }
    data->readHero(false);
    if (data->mainHero) {
        data->mainHero->isChanged = true;
        data->saveHero();
    }
    data->readMerShopData();
    data->saveMerShopData();
    data->readShopEquList(1);
    engine::AutoreleasePool::current().drain();
    return 0;
}
