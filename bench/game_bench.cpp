// The whole game in the headless core: a scripted minute of play, played
// again and again. Reports clock ticks per second and the heap allocations
// made while the minute runs (after the first ticks of a game, which load
// the sprite bank and the settings window).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>

#include "bench/scripted_minute.h"
#include "desktop/paint/picture_library.h"

// Every allocation of the program passes through here, so the minute can
// count its own.
namespace {
std::uint64_t allocations = 0;

void* allocate(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

using tt::bench::kMinute;
using tt::bench::Minute;
using tt::bench::Play;

void BM_MinuteOfPlay(benchmark::State& state) {
    std::uint64_t ticks = 0;
    std::uint64_t steadyAllocations = 0;
    std::uint64_t startAllocations = 0;  // shows that the count works
    Minute last;
    std::optional<Play> play;
    for (auto _ : state) {
        state.PauseTiming();
        const std::uint64_t beforeStart = allocations;
        play.emplace(tt::EmbeddedPictures::instance());
        startAllocations = allocations - beforeStart;
        state.ResumeTiming();
        const std::uint64_t before = allocations;
        play->runMinute();
        steadyAllocations += allocations - before;
        ticks += kMinute - 2;
        state.PauseTiming();
        last = play->outcome();
        state.ResumeTiming();
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks),
                                                   benchmark::Counter::kIsRate);
    state.counters["allocs/tick"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(ticks);
    state.counters["allocs/start"] = static_cast<double>(startAllocations);
    state.counters["plants"] = last.plantsPulled;
    state.counters["hits"] = last.hits;
}
BENCHMARK(BM_MinuteOfPlay)->Unit(benchmark::kMillisecond);

}  // namespace
