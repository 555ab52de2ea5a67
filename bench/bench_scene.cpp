// Scene loads and unloads at sizes far beyond the game's scenes: the cost must
// grow in proportion to the objects (the goal for 100,000 roots is well under a
// second). Loading runs outside the timing; unloading is what is timed.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace {

// Scene 1: `roots` root objects, each with `children` children; scene 2: empty.
void build(mg::Engine& engine, int index, int roots, int children) {
    if (index != 1) return;
    for (int i = 0; i < roots; ++i) {
        mg::SceneObject& r = engine.createLoading("Root" + std::to_string(i));
        for (int c = 0; c < children; ++c) engine.createLoading("Child", &r);
    }
}

void unload(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    const int children = static_cast<int>(state.range(1));
    mg::Engine engine;
    engine.setSceneBuilder([=](mg::Engine& e, int index) { build(e, index, roots, children); });
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadSceneNow(1);
        state.ResumeTiming();
        engine.loadSceneNow(2);
    }
    state.SetItemsProcessed(state.iterations() * roots * (children + 1));
    state.SetComplexityN(roots * (children + 1));
}

} // namespace

BENCHMARK(unload)
    ->Name("Unload/roots_children")
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

BENCHMARK_MAIN();
