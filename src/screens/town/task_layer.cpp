/*
 * Builds the task page through the popup's shared factory.
 */
#include "src/screens/town/task_layer.h"

#include "src/core/utility_words.h"

TaskLayer* TaskLayer::create() { return make<TaskLayer>(Utility::getWordWithFile("TaskWord.plist", "task_title"), 0); }
