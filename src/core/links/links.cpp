#include "src/core/links/links.h"

#include "engine/resources/file_utils.h"
#include "src/core/configuration.h"

// One instance of each struct for the process.
SaveLinks& saveLinks() {
    static SaveLinks links;
    return links;
}
ModelLinks& modelLinks() {
    static ModelLinks links;
    return links;
}
PresentationLinks& presentationLinks() {
    static PresentationLinks links;
    return links;
}
WidgetLinks& widgetLinks() {
    static WidgetLinks links;
    return links;
}
NetLinks& netLinks() {
    static NetLinks links;
    return links;
}
BoardLinks& boardLinks() {
    static BoardLinks links;
    return links;
}
FrontScreenLinks& frontScreenLinks() {
    static FrontScreenLinks links;
    return links;
}
HubScreenLinks& hubScreenLinks() {
    static HubScreenLinks links;
    return links;
}
TownLinks& townLinks() {
    static TownLinks links;
    return links;
}
TowerLinks& towerLinks() {
    static TowerLinks links;
    return links;
}

void clearLinks() {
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
}

namespace link_defaults {

std::string saveStoreWorkFilePath() {
    linkStandIn("SaveLinks.saveStoreWorkFilePath");
    return engine::FileUtils::getInstance().getWritablePath() + sCurRecordFile + "_tmp";
}

void runInSaveBatch(const std::function<void()>& work) {
    linkStandIn("SaveLinks.runInSaveBatch");
    if (work) work();
}

}  // namespace link_defaults
