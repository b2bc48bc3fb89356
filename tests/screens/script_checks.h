#pragma once

// The content checks of the screens' tests: a UI script of the shipped pack builds the nodes a
// screen looks up by tag path and has the touch areas it acts on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "src/core/touch_rect.h"
#include "src/core/ui_script.h"
#include "src/core/utility_nodes.h"

namespace screens_test {

struct ScriptCase {
    const char* script;  // under "UI/uiScript/"
    std::vector<const char*> paths;
    std::vector<int> touchTags;
};

inline void expectScriptHolds(const ScriptCase& c) {
    engine::Layer* root = engine::Layer::create();
    const std::string path = std::string("UI/uiScript/") + c.script;
    Utility::addChildFromScript(root, path);
    for (const char* tagPath : c.paths) EXPECT_NE(Utility::getNodeByTag(root, tagPath, 0), nullptr) << c.script << " " << tagPath;
    TouchRectList rects;
    Utility::addTouchRectFromScript(path, root, rects);
    for (const int tag : c.touchTags) {
        bool found = false;
        for (const TouchRect& rect : rects) found = found || (rect.tag == tag && rect.rect.size.width > 0);
        EXPECT_TRUE(found) << c.script << " touch " << tag;
    }
}

}  // namespace screens_test
