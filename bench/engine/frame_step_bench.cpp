// Director frames over large trees in which every node runs an action: the scheduler and action
// manager pass, the visit through the null renderer and the pool drain; and leaving such a scene,
// whose clean-up drops every node's actions and callbacks.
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

// Layers of 19 colour layers under the scene, nodeCount nodes in all (a multiple of 20), each
// running one action.
Scene* buildScene(int nodeCount) {
    Scene* scene = Scene::create();
    for (int group = 0; group < nodeCount / 20; ++group) {
        Layer* layer = Layer::createUnsized();
        layer->setPosition(static_cast<float>(group % 10) * 90, static_cast<float>(group / 10 % 5) * 120);
        scene->addChild(layer, group % 3);
        layer->runAction(actionFor(0));
        for (int i = 0; i < 19; ++i) {
            LayerColor* tile = LayerColor::create({200, 100, 50, 255}, 16, 16);
            tile->setPosition(static_cast<float>(i % 5) * 18, static_cast<float>(i / 5) * 18);
            layer->addChild(tile, i % 2, i);
            tile->runAction(actionFor(group * 19 + i));
        }
    }
    return scene;
}

Director* freshDirector() {
    Director* director = Director::shared();
    director->reset();
    director->setGLView(std::make_unique<GLView>(Size{960, 640}, Size{960, 640}));
    return director;
}

// Argument: nodes (and as many actions).
void BM_FrameStep(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director* director = freshDirector();
    director->runWithScene(buildScene(nodes));
    director->step(0);
    for (auto _ : state) {
        director->step(1.0f / 60.0f);
    }
    state.counters["nodes"] = nodes;
    state.counters["actions"] = nodes;
    director->reset();
}
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The frame that replaces a running scene of N nodes, all of them running an action and the
// scene still held elsewhere, so that only the exit and clean-up are timed, not freeing the tree.
void BM_LeaveScene(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director* director = freshDirector();
    for (auto _ : state) {
        state.PauseTiming();
        RefPtr<Scene> outgoing(buildScene(nodes));
        director->runWithScene(outgoing.get());
        director->step(0);
        director->step(1.0f / 60.0f);
        director->replaceScene(Scene::create());
        state.ResumeTiming();
        director->step(1.0f / 60.0f);
        state.PauseTiming();
        outgoing.reset();
        director->reset();
        director->setGLView(std::make_unique<GLView>(Size{960, 640}, Size{960, 640}));
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    director->reset();
}
BENCHMARK(BM_LeaveScene)->Arg(1000)->Arg(10000)->Arg(30000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
