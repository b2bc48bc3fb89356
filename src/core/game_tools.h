#pragma once

// GameTools: the static helpers of every screen. Each topic has its own header; this one gathers
// the plain (non-visual) ones.

#include "src/core/game_tools_random.h"
#include "src/core/game_tools_sound.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
