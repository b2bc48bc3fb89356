#pragma once

// Calls that run upward: how a lower layer reaches a higher one.
//
// The lower layers (core < model < save < presentation < widgets < net) are libraries that include
// and link only what lies below them; battle, board and the screens are one game library above
// them all. When a lower layer must call something above it (the core purges the game data, the
// model reads the game tables, the widgets open the loading hub), it calls a slot of a links
// struct declared here:
//
//  - One struct per PROVIDING subsystem, named for it: SaveLinks (src/save), ModelLinks
//    (src/model), PresentationLinks (src/presentation), WidgetLinks (src/widgets), NetLinks
//    (src/net), BoardLinks (src/board), FrontScreenLinks (src/screens/front), HubScreenLinks
//    (src/screens/hub), TownLinks (src/screens/town), TowerLinks (src/screens/tower). One slot per
//    service; a service two callers need is one slot, not two.
//  - Slots are plain function pointers (std::function only where a slot must capture), so a
//    struct can be compared slot by slot with its defaults (tests/support/link_slots.h).
//  - Every slot starts at a default that does the documented fallback (nothing, 0, null, "") and
//    in debug builds logs once that it stood in (stand_in.h). So no call site tests a slot for
//    null: it just calls it.
//  - Each provider fills its whole struct with one installer in its own folder, named
//    install<Struct>() in <folder>/install_links.h (installSaveLinks in src/save/install_links.h).
//  - linkWholeGame() (src/link_whole_game.h, library rq_whole_game) calls every installer. The
//    game library's load (java/native/whole_game_links.cpp) calls it, and so does every test that
//    needs the real wiring: `linkWholeGame();` in its set-up and `clearLinks();` in its tear-down.
//    No test copies wiring; a test that wants a double sets that one slot after linkWholeGame()
//    (or on cleared links) and clears the links when done.
//  - linkWholeGame() fills all ten structs; a new provider's installer joins it there.
//  - A new slot goes into its provider's struct with a StandIn<"Struct.slot"> default (or a
//    hand-written default beside the struct when the fallback is not the plain one) and is filled
//    by that provider's installer. tests/host/whole_game_links_test.cpp fails for any installer
//    that leaves a slot of its struct at the default, or fills another provider's.
//  - Calls downward need no link: a layer calls what lies below it directly. The widgets keep such
//    calls behind test seams (src/widgets/widget_seams.h), which are no links.
//  - The loading hub is reached through FrontScreenLinks::loadingScene with the code's number; the
//    names are SceneCode (src/screens/front/scene_codes.h).
//  - A lower layer that talks to an object with a life of its own (the shop screen behind a shop
//    cell, the hero screen behind a panel, a fighter) does not take a slot with an engine::Node*:
//    it declares a small interface (src/widgets/shop_screen.h, src/widgets/hero_screen.h,
//    src/model/fighter.h) and the screen implements it.
//
// Naming, for new code in every folder (old code follows when it is touched anyway): private data
// members end in `_`; names the game's own description gives (classes, functions, fields, keys)
// keep their exact spelling, misspellings included, and no suffix; everything else reads like the
// engine: UpperCamel types, lowerCamel functions and variables, kConstants.

#include "src/core/links/board_links.h"
#include "src/core/links/front_screen_links.h"
#include "src/core/links/hub_screen_links.h"
#include "src/core/links/model_links.h"
#include "src/core/links/net_links.h"
#include "src/core/links/presentation_links.h"
#include "src/core/links/save_links.h"
#include "src/core/links/town_links.h"
#include "src/core/links/tower_links.h"
#include "src/core/links/widget_links.h"

// Puts every slot of every struct back to its default.
void clearLinks();
