#pragma once

// Fills every slot of FrontScreenLinks (src/core/links/front_screen_links.h): the first scene of
// the launch (the logo splash), the loading hub, the wait overlay and the main menu's loaded-data
// mark. Called by linkWholeGame().
void installFrontScreenLinks();
