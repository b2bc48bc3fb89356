#pragma once

// The set-up the confirm box (ConfirmLayer) and the notice box (RQNoticePanel) share once their
// body is built as the box's child 1, with the confirm button at tag 1, cancel at 2 and the close
// mark at 3: the buttons' touch areas by mode (0 confirm and cancel, 1 confirm alone, 2 none), the
// tutorial's rule that the cancel button shows but cannot be tapped while a hand points at confirm,
// the close mark's area, mode 1's sound, the debug overlay and the box's tag.

#include <functional>
#include <vector>

#include "src/widgets/touch_area.h"

namespace engine {
class Layer;
}

namespace widgets {

// addOwnAreas adds the box's own areas after the buttons' and before the close mark's (the notice
// box's link lines); the first area that holds a touch wins.
void setUpDialog(engine::Layer* box, std::vector<TouchArea>& areas, int buttonMode, bool closeMark, int tag,
                 const std::function<void()>& addOwnAreas = {});

}  // namespace widgets
