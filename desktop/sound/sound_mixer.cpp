#include "desktop/sound/sound_mixer.h"

#include <algorithm>
#include <limits>

namespace tt {
namespace {

constexpr std::int32_t kLowest = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int16_t>::max();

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
    std::transform(sum_.begin(), sum_.end(), out.begin(), [](std::int32_t value) {
        return static_cast<std::int16_t>(std::clamp(value, kLowest, kHighest));
    });
}

}  // namespace tt
