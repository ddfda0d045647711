#pragma once

// The scripted minute of play that the benchmarks time: the native one with
// Google Benchmark, and the same minute natively and in WebAssembly side by
// side (minute_bench.cpp).

#include <array>
#include <cstdint>

#include "forms/game_forms.h"
#include "level/play_layout.h"
#include "shell/game.h"
#include "shell/game_keys.h"

namespace tt::bench {

constexpr std::int16_t kSpace = tt::keyCode(tt::GameKey::Space);
constexpr std::int16_t kLeft = tt::keyCode(tt::GameKey::Left);
constexpr std::int16_t kRight = tt::keyCode(tt::GameKey::Right);
constexpr std::int16_t kZ = tt::keyCode(tt::GameKey::Z);

constexpr int kClockMs = tt::Game::kDefaultClockMs;
constexpr int kMinute = 60'000 / kClockMs;  // clock ticks

struct Press {
    int tick;  // clock ticks since GO!
    std::int16_t key;
};

// Ember walks from the vine to the plants and pulls all three, throwing
// each vegetable (one of them to the left); then she jumps onto Log, walks
// off it and wanders the ground, jumping now and then and pressing Space in
// case the enemy is underfoot, while the enemy comes down from the hill and
// strikes again and again.
constexpr auto kScript = [] {
    std::array<Press, 96> presses{};
    std::size_t n = 0;
    int t = 10;
    const auto press = [&](int after, std::int16_t key) { presses[n++] = {t += after, key}; };
    for (int step = 0; step < 8; ++step) press(8, kRight);  // to Plant2
    press(10, kSpace);  // pull
    press(30, kSpace);  // throw
    press(40, kRight);  // to Plant1
    press(10, kSpace);
    press(30, kLeft);   // turn, and throw to the left
    press(10, kSpace);
    press(40, kRight);  // to Plant3
    press(8, kRight);
    press(10, kSpace);
    press(30, kSpace);
    press(40, kZ);      // onto Log
    for (int step = 0; step < 5; ++step) press(8, kLeft);  // and off its end
    while (n < presses.size()) {
        const int beat = static_cast<int>(n % 6);
        const std::int16_t key = beat == 0 || beat == 3 ? kZ
                                 : beat == 1            ? kLeft
                                 : beat == 2            ? kSpace
                                 : beat == 4            ? kLeft
                                                        : kRight;
        press(36, key);
    }
    return presses;
}();
static_assert(kScript.back().tick < kMinute, "the script fits in the minute");

struct Minute {
    int plantsPulled = 0;
    int hits = 0;
};

// One minute of play from GO!; the first two clock ticks are left to the
// caller, who may want to keep them out of a measurement.
class Play {
public:
    explicit Play(const tt::PictureLibrary& pictures) : game_(tt::gameForms(), pictures, kClockMs) {
        game_.start();
        game_.click(tt::FormId::Main, "Command1");
        game_.tick();  // the level start
        game_.tick();  // the first frame
        tick_ = 2;
    }

    void runMinute() {
        for (const Press& press : kScript) {
            for (; tick_ < press.tick; ++tick_) game_.tick();
            game_.keyDown(tt::FormId::Play, press.key);
        }
        for (; tick_ < kMinute; ++tick_) game_.tick();
    }

    Minute outcome() {
        Minute minute;
        for (const tt::ImageRef plant : {tt::play::Plant1, tt::play::Plant2, tt::play::Plant3})
            minute.plantsPulled += game_[plant].left < 0 ? 1 : 0;
        minute.hits = 4 - game_.vars().Energy;
        return minute;
    }

private:
    tt::Game game_;
    int tick_ = 0;
};

}  // namespace tt::bench
