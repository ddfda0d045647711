#pragma once

// A small mixer for the sound effects: a few voices, each playing one sound
// from its start, summed into the output. Plain C++ without a device, so
// that what the program plays can be tested without one. Nothing queues: a
// sound that finds no free voice is dropped, so a burst of moments (a replay
// at speed, a machine that stalls) never piles sounds up for later.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tt {

class SoundMixer {
public:
    static constexpr std::size_t kVoices = 6;
    using Samples = std::vector<std::int16_t>;

    // Keeps a sound for playing; returns its number.
    std::size_t add(Samples samples);

    // Starts a sound from its beginning. Returns false, starting nothing,
    // when every voice is busy or the same sound was started since the last
    // mix and has not been heard yet.
    bool start(std::size_t sound);
    // Silences every voice at once.
    void stopAll();

    // The next frames of the output: every playing voice added up, the
    // loudest sums softly limited below full scale.
    void mix(std::span<std::int16_t> out);

private:
    struct Voice {
        std::size_t sound = 0;
        std::size_t played = 0;
        bool playing = false;
    };
    std::vector<Samples> sounds_;
    std::array<Voice, kVoices> voices_{};
    std::vector<std::int32_t> sum_;
};

}  // namespace tt
