#pragma once

// Utility: the action-string language of UI scripts and action files. A text is a verb, "(",
// arguments separated by "," (not inside {...}) and ")": MoveTo(0.3,{480,320}). Composite verbs
// (Sequence, Spawn, Repeat, RepeatForever, Reverse) name other actions of the same entry
// ("Item 0", ...) instead of nesting texts. Points are design pixels, converted to points.
// Arguments are not trimmed: "Sequence(Item 0, Item 1)" names " Item 1", which no entry has.
// A text that cannot be read yields no action (null); nothing is reported.

#include <string>

#include "src/core/ui_script.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine

namespace Utility {

// A new autoreleased action, or null. Names that refer back to themselves, directly or through
// other names, and lists that expand beyond a few thousand decodes yield null.
engine::Action* decodeStringToAction(const std::string& text, const ActionDataList& actions);
// The action named by the file's "runAction", built from its "actions", not yet run; null when
// the file has none or cannot be read.
engine::Action* getRunActionWithActionFile(const std::string& actionFile);
// Applies the file's root dictionary (or its sub-dictionary under key, when key is not empty) to
// the sprite as a script entry: properties, actions and the action to run.
void readSpriteActionFile(const std::string& actionFile, engine::Sprite* sprite, const std::string& key);

}  // namespace Utility
