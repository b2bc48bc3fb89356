// The one place that holds every subsystem: the lower layers' link slots are filled as the library
// is loaded, before the Java side's first call into it.
#include "src/link_whole_game.h"

namespace {

const bool wholeGameLinked = [] {
    linkWholeGame();
    return true;
}();

}  // namespace
