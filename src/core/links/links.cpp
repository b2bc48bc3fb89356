/*
 * Keeps one instance of each links struct and hands it out by reference, so installers, callers
 * and clearLinks() share the same slots. The two save defaults that do more than return an empty
 * value are defined here too.
 */
#include "src/core/links/links.h"

#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"

namespace {

// The process's one instance of a links struct.
template <class Links>
Links& instance() {
    // Each Links type gets its own static, built with its defaults on the first call.
    static Links links;
    return links;
}

}  // namespace

SaveLinks& saveLinks() { return instance<SaveLinks>(); }
ModelLinks& modelLinks() { return instance<ModelLinks>(); }
PresentationLinks& presentationLinks() { return instance<PresentationLinks>(); }
WidgetLinks& widgetLinks() { return instance<WidgetLinks>(); }
NetLinks& netLinks() { return instance<NetLinks>(); }
BoardLinks& boardLinks() { return instance<BoardLinks>(); }
FrontScreenLinks& frontScreenLinks() { return instance<FrontScreenLinks>(); }
HubScreenLinks& hubScreenLinks() { return instance<HubScreenLinks>(); }
TownLinks& townLinks() { return instance<TownLinks>(); }
TowerLinks& towerLinks() { return instance<TowerLinks>(); }

void clearLinks() {
    // Assigning a fresh struct resets the slots in place, so references taken earlier stay valid.
    saveLinks() = SaveLinks{};
    modelLinks() = ModelLinks{};
    presentationLinks() = PresentationLinks{};
    widgetLinks() = WidgetLinks{};
    netLinks() = NetLinks{};
    boardLinks() = BoardLinks{};
    frontScreenLinks() = FrontScreenLinks{};
    hubScreenLinks() = HubScreenLinks{};
    townLinks() = TownLinks{};
    towerLinks() = TowerLinks{};
    // The widgets' installer made the damaged-data box the file system's notice.
    engine::FileUtils::getInstance().setUnreadableNotice({});
}

namespace link_defaults {

std::string saveStoreWorkFilePath() {
    linkStandIn("SaveLinks.saveStoreWorkFilePath");
    // Writable path "/w/" and record file "r" give "/w/r_tmp".
    return engine::FileUtils::getInstance().getWritablePath() + sCurRecordFile + "_tmp";
}

void runInSaveBatch(const std::function<void()>& work) {
    linkStandIn("SaveLinks.runInSaveBatch");
    // Calling an empty std::function would throw, so empty work is skipped.
    if (work) work();
}

}  // namespace link_defaults
