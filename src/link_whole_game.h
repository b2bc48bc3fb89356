#pragma once

// Hands every subsystem's services to the layers below it: calls each provider's installer, so
// that no links slot is left at its stand-in for a subsystem that is built (src/core/links/links.h
// says how the links work). The game library calls it as it loads; tests that need the real wiring
// call it in their set-up (and clearLinks() in their tear-down). Calling it again is harmless.
void linkWholeGame();
