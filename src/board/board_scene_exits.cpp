/*
 * Passes the hub code to LoadingLayer and returns its answer.
 */
#include "src/board/board_scene_exits.h"

#include "src/screens/front/loading_layer.h"

namespace BoardSceneExits {

bool leaveBoard(int hubCode) { return LoadingLayer::goTo(hubCode); }

}  // namespace BoardSceneExits
