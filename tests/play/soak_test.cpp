// Four hundred play-throughs in one process (two hundred under the sanitizers):
// everything the engine holds (objects, behaviours, tweens, delayed calls,
// routines, log sinks, trigger contacts) comes back to where it was after the
// first, and once warm the heap does not grow: the heap after 400 is the heap
// after 200.
#include <malloc.h>

#include "driver/autoplay.h"
#include "play/whole_game.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program has allocated and not freed.
size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string describe(const mg::Engine::Counts& c) {
    return "objects " + std::to_string(c.objects) + ", behaviours " + std::to_string(c.behaviours) + ", tweens " +
           std::to_string(c.tweens) + ", delayed calls " + std::to_string(c.delayedCalls) + ", routines " +
           std::to_string(c.routines) + ", log sinks " + std::to_string(c.logSinks) + ", trigger contacts " +
           std::to_string(c.triggerPairs);
}

TEST(SoakTest, PlayThroughsHoldTheEnginesCountsAndOnceWarmTheHeap) {
    // Each autoplay run is two play-throughs (Replay once, then Home). Under the
    // sanitizers, which look for what a run breaks rather than what it keeps and
    // play some ten times slower, half as many: a kept 450 bytes a play-through
    // still shows, 45 KB over the last hundred against the 16 KB margin.
#if defined(__SANITIZE_ADDRESS__)
    const int runs = 100, warm = 50;
#else
    const int runs = 200, warm = 100;
#endif
    // Allocator slack (a free list's block, a container's spare capacity), far
    // below the 450 bytes a play-through that keeps anything would add.
    const size_t margin = 16 * 1024;
    mg::test::WholeGame g(11);
    const float dt = 1.0f / 60;
    ASSERT_TRUE(mg::autoplay(g.engine, g.input, dt, mg::AutoplayOptions{.colour = 1, .quiet = true}));
    const mg::Engine::Counts countsAfterFirst = g.engine.counts();
    size_t heapWarm = 0;
    for (int run = 1; run < runs; ++run) {
        if (run == warm) heapWarm = heapInUse();
        ASSERT_TRUE(mg::autoplay(g.engine, g.input, dt, mg::AutoplayOptions{.colour = 1 + run % 4, .quiet = true}))
            << "run " << run;
        ASSERT_EQ(describe(g.engine.counts()), describe(countsAfterFirst)) << "after run " << run;
    }
    const size_t heapAtEnd = heapInUse();
    EXPECT_LE(heapAtEnd, heapWarm + margin) << "the heap grew by " << (heapAtEnd - heapWarm) << " bytes over the "
                                            << 2 * (runs - warm) << " play-throughs after the first " << 2 * warm;
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

} // namespace
