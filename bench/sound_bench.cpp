// What the sound key costs the main thread: M now pauses and resumes the
// open device, where it once closed and opened it. Both on SDL's silent
// audio driver by default; SDL_AUDIODRIVER picks a real one.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "desktop/sound/game_sound.h"
#include "desktop/sound/sound_output.h"

namespace {

void setDriver() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// One M press off and one on.
void soundKeyTwice(benchmark::State& state) {
    setDriver();
    std::ostringstream problems;
    tt::GameSound sound(true, true, problems);
    if (!sound.on()) state.SkipWithError(problems.str().c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound.toggle());
        benchmark::DoNotOptimize(sound.toggle());
    }
}
BENCHMARK(soundKeyTwice)->Unit(benchmark::kMicrosecond);

// What the same two presses cost before: the device closed, then opened
// again with every sound loaded.
void closeAndOpenDevice(benchmark::State& state) {
    setDriver();
    for (auto _ : state) {
        std::string problem;
        auto output = tt::SoundOutput::open(problem);
        if (!output) state.SkipWithError(problem.c_str());
        output.reset();
    }
}
BENCHMARK(closeAndOpenDevice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
