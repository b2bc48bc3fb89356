#include "src/screens/town/task_layer.h"

#include "src/core/utility_words.h"

TaskLayer* TaskLayer::create() {
    auto* layer = new TaskLayer();
    if (!layer->initPopup(Utility::getWordWithFile("TaskWord.plist", "task_title"), 0)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}
