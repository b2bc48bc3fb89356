/*
 * Connects the subsystems by calling the link installer of each, from the model up to the hub
 * screens. A new subsystem needs both its include and its installer call added here, because the
 * list is written out by hand.
 */
#include "src/link_whole_game.h"

#include "src/board/install_links.h"
#include "src/model/install_links.h"
#include "src/net/install_links.h"
#include "src/presentation/install_links.h"
#include "src/save/install_links.h"
#include "src/screens/front/install_links.h"
#include "src/screens/hub/install_links.h"
#include "src/screens/tower/install_links.h"
#include "src/screens/town/install_links.h"
#include "src/widgets/install_links.h"

// Lower providers first, though no installer calls another's slots.
void linkWholeGame() {
    installModelLinks();
    installSaveLinks();
    installPresentationLinks();
    installWidgetLinks();
    installNetLinks();
    installTowerLinks();
    installTownLinks();
    installFrontScreenLinks();
    installBoardLinks();
    installHubScreenLinks();
}
