#include "desktop/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

// Up to the knee the sum is played as it is: every one of the game's sounds
// alone stays under it. Above, it bends smoothly towards the ceiling, which
// it never reaches, so that overlapping sounds come out loud, not clipped
// into a buzz at full scale.
constexpr double kKnee = 20000;
constexpr double kCeiling = 32000;

std::int16_t softLimited(std::int32_t sum) {
    const double size = std::abs(static_cast<double>(sum));
    if (size <= kKnee) return static_cast<std::int16_t>(sum);
    const double room = kCeiling - kKnee;
    const double bent = kKnee + room * std::tanh((size - kKnee) / room);
    return static_cast<std::int16_t>(std::lround(sum < 0 ? -bent : bent));
}

}  // namespace

std::size_t SoundMixer::add(Samples samples) {
    sounds_.push_back(std::move(samples));
    return sounds_.size() - 1;
}

bool SoundMixer::start(std::size_t sound) {
    if (sound >= sounds_.size() || sounds_[sound].empty()) return false;
    // Twice in one buffer would only be the same sound, louder.
    for (const Voice& voice : voices_)
        if (voice.playing && voice.sound == sound && voice.played == 0) return false;
    for (Voice& voice : voices_) {
        if (voice.playing) continue;
        voice = Voice{sound, 0, true};
        return true;
    }
    return false;
}

void SoundMixer::stopAll() {
    for (Voice& voice : voices_) voice.playing = false;
}

void SoundMixer::mix(std::span<std::int16_t> out) {
    sum_.assign(out.size(), 0);
    for (Voice& voice : voices_) {
        if (!voice.playing) continue;
        const Samples& sound = sounds_[voice.sound];
        const std::size_t count = std::min(out.size(), sound.size() - voice.played);
        for (std::size_t i = 0; i < count; ++i) sum_[i] += sound[voice.played + i];
        voice.played += count;
        voice.playing = voice.played < sound.size();
    }
    std::transform(sum_.begin(), sum_.end(), out.begin(), softLimited);
}

}  // namespace tt
