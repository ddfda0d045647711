// The scripted minute of play, timed with the steady clock alone, so that
// the same source runs natively and as WebAssembly under Node and the two
// figures can be set side by side: `minute_bench [SECONDS]` prints the clock
// ticks a second it reached. Both use the layouts' picture sizes, which are
// the pictures' own.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/scripted_minute.h"
#include "tests/core/layout_pictures.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double elapsed = 0;
    long long ticks = 0;
    int hits = 0;
    while (elapsed < seconds) {
        tt::bench::Play play(tt::testing::LayoutPictures::instance());
        play.runMinute();
        ticks += tt::bench::kMinute - 2;
        hits = play.outcome().hits;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("%.0f ticks/s (%lld ticks in %.2f s; the minute ends with %d hits)\n",
                static_cast<double>(ticks) / elapsed, ticks, elapsed, hits);
    return 0;
}
