// Replaying a ten-minute session recorded at a 1 ms clock, with its check of
// the play every second of game time, as the windows record it: the checks
// must cost the replay next to nothing (the goal is well under a second).

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/scripted_minute.h"
#include "desktop/paint/picture_library.h"
#include "script/driver.h"
#include "script/expectations.h"

namespace {

constexpr int kClockMs = 1;
constexpr int kTicksPerCheck = 1000 / kClockMs;
constexpr int kMinutes = 10;

// The session: the scripted minute's key presses, paced for the 1 ms clock
// and played ten times over, written with the lines the recorder writes.
std::string tenMinuteRecording() {
    tt::Game game(tt::gameForms(), tt::EmbeddedPictures::instance(), kClockMs);
    game.start();
    std::string text = tt::recordingHeader("bench", kClockMs, "today");
    const auto input = [&](const std::string& line) { text += line + '\n'; };
    game.click(tt::FormId::Main, "Image2");
    input("click Main.Image2");
    game.click(tt::FormId::Main, "Command1");
    input("click Main.Command1");
    long long written = 0;  // ticks written so far
    long long now = 0;
    const auto advance = [&](long long until) {
        for (; now < until; ++now) {
            game.tick();
            if ((now + 1) % kTicksPerCheck == 0) {
                input("tick " + std::to_string(now + 1 - written));
                written = now + 1;
                input(tt::stateExpectation(game));
            }
        }
    };
    const long long minute = 60'000 / kClockMs;
    for (int round = 0; round < kMinutes; ++round) {
        for (const tt::bench::Press& press : tt::bench::kScript) {
            // The minute's presses are paced for a 16 ms clock.
            advance(round * minute + press.tick * tt::bench::kClockMs / kClockMs);
            if (now > written) input("tick " + std::to_string(now - written));
            written = now;
            game.keyDown(tt::FormId::Play, press.key);
            input("key Play " + std::to_string(press.key));
        }
    }
    advance(kMinutes * minute);
    return text;
}

void BM_ReplayTenMinutesAtOneMillisecond(benchmark::State& state) {
    const std::string recording = tenMinuteRecording();
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tt::Game game(tt::gameForms(), tt::EmbeddedPictures::instance());
        game.start();
        std::istringstream in(recording);
        std::ostringstream out;
        std::ostringstream err;
        tt::Driver driver(game, out, err, "session");
        state.ResumeTiming();
        status = driver.run(in);
        if (status != 0) state.SkipWithError(err.str().c_str());
    }
    state.counters["checks"] = kMinutes * 60;
    state.counters["KB"] = static_cast<double>(recording.size()) / 1024;
    state.counters["status"] = status;
}
BENCHMARK(BM_ReplayTenMinutesAtOneMillisecond)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// What a check costs the windows as they record: once a second of play.
void BM_WriteOneCheck(benchmark::State& state) {
    tt::Game game(tt::gameForms(), tt::EmbeddedPictures::instance());
    game.start();
    game.click(tt::FormId::Main, "Command1");
    for (int i = 0; i < 100; ++i) game.tick();
    std::size_t size = 0;
    for (auto _ : state) size += tt::stateExpectation(game).size();
    benchmark::DoNotOptimize(size);
}
BENCHMARK(BM_WriteOneCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
