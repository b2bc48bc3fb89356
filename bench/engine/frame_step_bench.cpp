// One director frame over a 1,000-node tree in which every node runs an action: the scheduler
// and action manager pass, the visit through the null renderer and the pool drain.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actions/actions.h"
#include "engine/director/director.h"
#include "engine/director/gl_view.h"
#include "engine/scene/layer_color.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

Action* actionFor(int i) {
    switch (i % 4) {
        case 0: {
            Action* move = MoveBy::create(0.5f, {10, 5});
            return RepeatForever::create(Sequence::create(move, move->reverse()));
        }
        case 1:
            return RepeatForever::create(RotateBy::create(1.0f, 90));
        case 2:
            return RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 80), FadeTo::create(0.4f, 255)));
        default:
            return RepeatForever::create(
                Spawn::create(Ease::create(EaseCurve::SineInOut, ScaleTo::create(0.3f, 1.2f)), Delay::create(0.6f)));
    }
}

// 50 layers of 19 colour layers under the scene: 1,000 nodes, each running one action.
Scene* buildScene(int& nodes, int& actions) {
    Scene* scene = Scene::create();
    nodes = 0;
    actions = 0;
    for (int group = 0; group < 50; ++group) {
        Layer* layer = Layer::createUnsized();
        layer->setPosition(static_cast<float>(group % 10) * 90, static_cast<float>(group / 10) * 120);
        scene->addChild(layer, group % 3);
        layer->runAction(actionFor(0));
        ++nodes;
        ++actions;
        for (int i = 0; i < 19; ++i) {
            LayerColor* tile = LayerColor::create({200, 100, 50, 255}, 16, 16);
            tile->setPosition(static_cast<float>(i % 5) * 18, static_cast<float>(i / 5) * 18);
            layer->addChild(tile, i % 2, i);
            tile->runAction(actionFor(group * 19 + i));
            ++nodes;
            ++actions;
        }
    }
    return scene;
}

void BM_FrameStep(benchmark::State& state) {
    Director* director = Director::shared();
    director->reset();
    director->setGLView(std::make_unique<GLView>(Size{960, 640}, Size{960, 640}));
    int nodes = 0;
    int actions = 0;
    director->runWithScene(buildScene(nodes, actions));
    director->step(0);
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    state.counters["nodes"] = nodes;
    state.counters["actions"] = actions;
    director->reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
