// The one place that holds every subsystem: here each hands its services to the layers below it,
// which call them through link slots because they may not link what builds on them. It runs when
// the library is loaded, before the Java side's first call into it.
#include "src/presentation/presentation_links.h"
#include "src/save/save_display_links.h"
#include "src/save/save_links.h"
#include "src/screens/front/front_screen_links.h"
#include "src/widgets/core_display_links.h"

namespace {

const bool wholeGameLinked = [] {
    linkSaveServicesIntoCore();
    linkSaveDisplayServicesIntoCore();
    linkPresentationServicesIntoCore();
    linkPresentationServicesIntoGameData();
    installWidgetDisplayLinks();
    installFrontScreenLinks();
    return true;
}();

}  // namespace
