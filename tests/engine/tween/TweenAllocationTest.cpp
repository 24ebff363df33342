// Stepping tweens allocates nothing: records are pooled, callbacks were stored when made.
#include <atomic>
#include <cstdlib>
#include <new>

#include "TweenFixture.h"

#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> g_allocations{0};
}
// Replacing the global operator counts allocations from the engine and the standard library alike,
// not just those of this test.
void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory, so at least one byte is
    // requested.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

struct TweenAllocationTest : tweentest::TweenFixture {};

TEST_F(TweenAllocationTest, SteppingRunningEndingAndLosingTargetsAllocatesNothing) {
    float sink = 0;
    for (int i = 0; i < 1000; ++i)
        tweens.floatTween(0, 1, 1 + i % 7, [&sink](float v) { sink += v; }).setLoops(-1);
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = rt.activeScene().createObject("o");
        tweens.move(*o, {1, 2, 3}, 0.25f + static_cast<float>(i % 5)).onUpdate([&sink] { sink += 1; });
        tweens.punchScale(*o, {1, 1, 1}, 0.5f).setDelay(0.25f);
        tweens.shakeRotation(*o, 2, {5, 5, 5});
        if (i % 3 == 0) o->destroyImmediate();
    }
    // Creating tweens and objects may allocate, so the count is taken after the setup.
    const long before = g_allocations.load();
    // The longest finite tween lasts 0.25 + 4 = 4.25 seconds, well within these 64 steps.
    run(8);  // every finite tween starts, runs and ends; the lost targets' tweens stop
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Only the 1000 endlessly looping float tweens remain.
    EXPECT_EQ(tweens.activeCount(), 1000u);
}

}  // namespace
#endif
