// The tween service's costs: a whole headless frame full of tweens, one tween
// update next to tweeny's own tweens doing the same moves, and heap allocations
// per request once the service is warm (the goal is none).
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace {
std::atomic<long long> g_allocations{0};
} // namespace

// Every heap allocation of the program passes here and is counted.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kTweens = 2000;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kDtMs = 16;
// Long enough that no tween ends inside a timed stretch; both sides restart at the end.
constexpr float kSeconds = 60.0f;

// Receives the completion callbacks of the allocation benchmark.
class BenchLanding : public mg::Behaviour {
    MG_CLASS(BenchLanding)
public:
    void Landed() { ++landed; }
    long long landed = 0;
};
MG_BEHAVIOUR(BenchLanding) { info.message<&BenchLanding::Landed>("Landed"); }

mg::Vec3 targetOf(int i) {
    return {static_cast<float>(i % 50) * 0.2f - 5.0f, static_cast<float>(i % 30) * 0.2f - 3.0f, 0.0f};
}

std::vector<mg::SceneObject*> makeObjects(mg::Engine& engine, int n) {
    std::vector<mg::SceneObject*> objects;
    objects.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) objects.push_back(&engine.createObject("Part" + std::to_string(i + 1)));
    return objects;
}

void perTweenCounter(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// (a) One frame of a scene whose 2,000 objects all move: elastic and linear moves,
// scales and turns, back and forth so that none ever finishes.
void frame(benchmark::State& state) {
    mg::Engine engine;
    auto objects = makeObjects(engine, kTweens);
    for (int i = 0; i < kTweens; ++i) {
        mg::TweenKind kind = i % 4 == 3   ? mg::TweenKind::Scale
                             : i % 4 == 2 ? mg::TweenKind::Rotate
                                          : mg::TweenKind::Move;
        engine.tweens().start({.target = objects[static_cast<size_t>(i)], .kind = kind, .to = targetOf(i),
                               .duration = 2.0f + static_cast<float>(i % 7) * 0.1f,
                               .curve = i % 2 ? mg::EaseCurve::OutElastic : mg::EaseCurve::Linear,
                               .loop = mg::LoopMode::PingPong});
    }
    engine.step(kDt);
    for (auto _ : state) engine.step(kDt);
    if (engine.tweens().count() != kTweens) state.SkipWithError("tweens ended during the frame benchmark");
    perTweenCounter(state);
}

// (b) Our update of 2,000 moves of one curve, as the engine runs it.
void oursUpdate(benchmark::State& state, mg::EaseCurve curve) {
    mg::Engine engine;
    auto objects = makeObjects(engine, kTweens);
    for (int i = 0; i < kTweens; ++i)
        engine.tweens().start({.target = objects[static_cast<size_t>(i)], .kind = mg::TweenKind::Move,
                               .to = targetOf(i), .duration = kSeconds, .curve = curve, .loop = mg::LoopMode::Loop});
    mg::TweenService& tweens = engine.tweens();
    tweens.update(kDt); // the first step applies t = 0
    for (auto _ : state) tweens.update(kDt);
    benchmark::DoNotOptimize(objects.back()->localPosition);
    perTweenCounter(state);
}

// (b) tweeny's tweens for the same moves, writing into the same kind of objects.
template <class Easing> void tweenyUpdate(benchmark::State& state, Easing easing) {
    mg::Engine engine;
    auto objects = makeObjects(engine, kTweens);
    using Tween = tweeny::tween<float, float, float>;
    std::vector<Tween> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        mg::Vec3 to = targetOf(i);
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                             .to(to.x, to.y, to.z)
                             .during(static_cast<int>(kSeconds * 1000))
                             .via(easing));
    }
    for (auto _ : state) {
        if (tweens.front().progress() >= 1.0f) // all run in step: restart them together
            for (Tween& t : tweens) t.seek(0.0f, true);
        for (size_t i = 0; i < tweens.size(); ++i) {
            const auto& v = tweens[i].step(kDtMs);
            objects[i]->localPosition = {std::get<0>(v), std::get<1>(v), std::get<2>(v)};
        }
    }
    benchmark::DoNotOptimize(objects.back()->localPosition);
    perTweenCounter(state);
}

// (c) Heap allocations while requests start and end on a warm service: per object
// a zero-length move that lands with a callback on the next step, a scale that a
// second scale replaces, and a stop that ends it.
void allocations(benchmark::State& state) {
    mg::Engine engine;
    auto objects = makeObjects(engine, kTweens);
    std::vector<BenchLanding*> sinks;
    for (mg::SceneObject* o : objects) sinks.push_back(&o->add<BenchLanding>());
    mg::TweenService& tweens = engine.tweens();
    auto round = [&](int n) {
        for (int i = 0; i < n; ++i) {
            mg::SceneObject* o = objects[static_cast<size_t>(i)];
            tweens.start({.target = o, .kind = mg::TweenKind::Move, .to = targetOf(i), .duration = 0.0f,
                          .onComplete = "Landed"});
            tweens.start({.target = o, .kind = mg::TweenKind::Scale, .x = 2.0f, .duration = 1.0f});
            tweens.start({.target = o, .kind = mg::TweenKind::Scale, .x = 3.0f, .duration = 1.0f});
        }
        tweens.update(kDt); // the moves land and call back
        for (int i = 0; i < n; ++i) tweens.stop(*objects[static_cast<size_t>(i)]);
        tweens.update(kDt); // the stopped ones leave the arrays
    };
    const int perRound = 100;
    round(kTweens); // warm: the arrays reach their working size
    long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) round(perRound);
    long long allocations = g_allocations.load(std::memory_order_relaxed) - before;
    if (sinks.front()->landed != state.iterations() + 1) state.SkipWithError("a callback went missing");
    double requests = static_cast<double>(state.iterations()) * perRound * 3;
    state.counters["allocs_per_start_and_end"] = static_cast<double>(allocations) / requests;
    state.counters["per_start_and_end"] =
        benchmark::Counter(requests, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("Frame/headless/2000objects_2000tweens", frame);
    benchmark::RegisterBenchmark("TweenUpdate/ours/linear", oursUpdate, mg::EaseCurve::Linear);
    benchmark::RegisterBenchmark("TweenUpdate/tweeny/linear", tweenyUpdate<tweeny::easing::linearEasing>,
                                 tweeny::easing::linear);
    benchmark::RegisterBenchmark("TweenUpdate/ours/elastic", oursUpdate, mg::EaseCurve::OutElastic);
    benchmark::RegisterBenchmark("TweenUpdate/tweeny/elastic", tweenyUpdate<tweeny::easing::elasticOutEasing>,
                                 tweeny::easing::elasticOut);
    benchmark::RegisterBenchmark("Requests/start_and_end/warm", allocations);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
