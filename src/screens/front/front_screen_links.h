#pragma once

// Hands the front screens' services to the lower layers' link slots: the first scene of the
// launch (the logo splash) and the wait overlay.
void installFrontScreenLinks();
