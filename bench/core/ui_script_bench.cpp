// The cost of laying out a screen from its UI script (entries already read) and of decoding the
// action texts of an entry, as every screen and button effect does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/dictionary.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/scene/node.h"
#include "src/core/action_string.h"
#include "src/core/ui_script.h"

namespace {

void boot() {
    static bool booted = false;
    if (booted) return;
    booted = true;
    auto view = std::make_unique<engine::GLView>();
    view->setFrameSize({960, 640});
    view->setDesignResolutionSize({960, 640}, engine::GLView::ResolutionPolicy::ExactFit);
    engine::Director::shared()->setGLView(std::move(view));
}

engine::Dictionary* entry(const std::string& type, int tag) {
    engine::Dictionary* e = engine::Dictionary::create();
    e->setObject("type", engine::String::create(type));
    e->setObject("wordString", engine::String::create("Level " + std::to_string(tag)));
    e->setObject("color", engine::String::create(type == "LabelTTF" ? "9" : "{10,20,30,128}"));
    e->setObject("size", engine::String::create("{120,40}"));
    engine::Dictionary* properties = engine::Dictionary::create();
    properties->setObject("tag", engine::String::create(std::to_string(tag)));
    properties->setObject("pos", engine::String::create("{" + std::to_string(tag * 7) + ",300}"));
    properties->setObject("anchor", engine::String::create("{0,0}"));
    e->setObject("initProperty", properties);
    return e;
}

// Forty colour layers and forty labels: about what a shop or hero screen holds.
void BM_BuildScriptEntries(benchmark::State& state) {
    boot();
    engine::AutoreleasePool::push();
    engine::RefPtr<engine::Dictionary> script(engine::Dictionary::create());
    for (int i = 0; i < 80; ++i) script->setObject("e" + std::to_string(i), entry(i % 2 ? "LabelTTF" : "ColorLayer", i));
    engine::AutoreleasePool::pop();
    for (auto _ : state) {
        engine::AutoreleasePool::push();
        engine::RefPtr<engine::Node> root(engine::Node::create());
        for (const std::string& key : script->allKeys()) {
            engine::Dictionary* e = script->dictionaryForKey(key);
            Utility::createNodeWithScript(root.get(), e->textForKey("type"), e);
        }
        benchmark::DoNotOptimize(root->getChildrenCount());
        engine::AutoreleasePool::pop();
    }
}
BENCHMARK(BM_BuildScriptEntries);

// A button effect: four simple actions combined by name into a sequence and a spawn.
void BM_DecodeCompositeAction(benchmark::State& state) {
    boot();
    ActionDataList list;
    const char* texts[] = {"ScaleTo(0.05,1.2)", "ScaleTo(0.05,1.0)", "FadeTo(0.1,200)", "MoveBy(0.1,{4,0})",
                           "Sequence(Item 0,Item 1)", "Spawn(Item 4,Item 2,Item 3)"};
    for (int i = 0; i < 6; ++i) {
        auto data = std::make_unique<ActionData>();
        data->name = "Item " + std::to_string(i);
        data->text = texts[i];
        list.push_back(std::move(data));
    }
    for (auto _ : state) {
        engine::AutoreleasePool::push();
        benchmark::DoNotOptimize(Utility::decodeStringToAction(list[5]->text, list));
        engine::AutoreleasePool::pop();
    }
}
BENCHMARK(BM_DecodeCompositeAction);

}  // namespace
