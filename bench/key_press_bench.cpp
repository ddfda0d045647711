// A key press on the play field as the windows pass it on, with the session
// recorded as kept sessions record it, beside the same key with nothing
// recording: the recording should add next to nothing to a key.

#include <benchmark/benchmark.h>

#include <optional>
#include <string_view>

#include "desktop/paint/picture_library.h"
#include "forms/game_forms.h"
#include "script/player_input.h"
#include "script/recording.h"

namespace {

// Keeps nothing: the cost measured is the recording's, not the file's.
class CountingSink final : public tt::LineSink {
public:
    void write(std::string_view text) override { bytes += text.size(); }
    std::size_t bytes = 0;
};

void keyPresses(benchmark::State& state, bool recorded) {
    tt::Game game(tt::gameForms(), tt::EmbeddedPictures::instance());
    game.start();
    tt::PlayerInput input(game);
    CountingSink sink;
    std::optional<tt::Recording> recording;
    if (recorded) {
        recording.emplace(game, sink, "bench", "today");
        input.addLog(&*recording);
    }
    game.click(tt::FormId::Main, "Command1");
    for (int i = 0; i < 100; ++i) game.tick();
    // Left and right in turn, so the hero stays on the field.
    std::int16_t code = 37;
    for (auto _ : state) {
        benchmark::DoNotOptimize(input.keyDown(tt::FormId::Play, code));
        code = code == 37 ? 39 : 37;
    }
    state.counters["bytes_per_key"] =
        benchmark::Counter(static_cast<double>(sink.bytes), benchmark::Counter::kAvgIterations);
}

void BM_KeyPress(benchmark::State& state) { keyPresses(state, false); }
void BM_KeyPressRecorded(benchmark::State& state) { keyPresses(state, true); }

}  // namespace

BENCHMARK(BM_KeyPress);
BENCHMARK(BM_KeyPressRecorded);
