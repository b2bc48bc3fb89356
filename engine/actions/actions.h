#pragma once

// Every action kind, for callers that build actions from scripts.
#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/appearance_actions.h"
#include "engine/actions/call_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/transform_actions.h"
