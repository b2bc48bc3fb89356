#pragma once

// The game's tutorial record as a script waits for it: which tutorial the main map runs next.

namespace host {

// The saved tutorial record: -1 once no tutorial runs (the base tutorial ended or was skipped).
int tutorialRecord();

}  // namespace host
