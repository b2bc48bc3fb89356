#pragma once

// Fills the tutorial slots that the lower layers call (the widgets' tutorial overlay).
void installTutorialLinks();
