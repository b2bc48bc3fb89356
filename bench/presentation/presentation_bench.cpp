/*
 * Measures building an action from its text and playing back a recorded list of actions. The
 * playback case first records into the shared RQActionManage, opening each step with proceed and
 * filling it with addCurrentAction, then replays that same record in each iteration. Because the
 * manager is shared by the process, it is cleared before recording and purged afterwards.
 */
#include <benchmark/benchmark.h>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "src/presentation/rq_action_ani.h"
#include "src/presentation/rq_action_manage.h"
#include "src/presentation/rq_action_script.h"

namespace {

// A hit as the battle's animation files write it: a nested sequence with a spawn and eases.
constexpr const char kHitText[] =
    "(sequence:(spawn:(easeOut:(moveBy:0.2,30,0);2);(fadeIn:0.1));(delayTime:0.3);"
    "(spawn:(easeIn:(moveBy:0.2,-30,0);2);(fadeOut:0.2));(repeat:(sequence:(scaleTo:0.1,1.2,1.2);(scaleTo:0.1,1,1));3))";

void BM_ParseActionText(benchmark::State& state) {
    engine::AutoreleasePool::push();
    engine::RefPtr<RQActionScript> script(new RQActionScript());
    for (auto _ : state) {
        // The inner pool frees each pass's actions; the outer one serves the setup.
        engine::AutoreleasePool::push();
        benchmark::DoNotOptimize(script->creatAction(kHitText));
        engine::AutoreleasePool::pop();
    }
    engine::AutoreleasePool::pop();
}
BENCHMARK(BM_ParseActionText);

// Playing back a whole recorded fight: steps of a few items each, one call per 1/60 s frame.
void BM_PlayRecordedFight(benchmark::State& state) {
    engine::AutoreleasePool::push();
    // With five items a step, the arguments 50 and 400 record 250 and 2000 items.
    const auto steps = static_cast<int>(state.range(0));
    engine::RefPtr<engine::Node> root(engine::Node::create());
    for (int tag = 0; tag < 6; ++tag) root->addChild(engine::Node::create(), 0, tag);
    RQActionManage* manage = RQActionManage::sharedActionManage();
    manage->clear();
    manage->setRootNode(root.get());
    engine::RefPtr<RQActionAni> animation(new RQActionAni(nullptr, 0.4f));
    for (int step = 0; step < steps; ++step) {
        manage->proceed();
        for (int item = 0; item < 5; ++item) {
            manage->addCurrentAction(root->getChildByTag(item), animation.get(), 0.1f * static_cast<float>(item));
        }
    }
    long calls = 0;
    for (auto _ : state) {
        // Restarts the record for this pass. The loop below ends at the first zero return, which
        // is not counted in calls.
        manage->replay();
        while (manage->runActionAni(1.0f / 60.0f) != 0) ++calls;
    }
    state.counters["calls per playback"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    // Purged while root and animation are still alive, as their RefPtrs let go when the function
    // returns.
    RQActionManage::purgeActionManage();
    engine::AutoreleasePool::pop();
}
BENCHMARK(BM_PlayRecordedFight)->Arg(50)->Arg(400);

}  // namespace
