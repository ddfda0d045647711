#pragma once

// The sound effects through SDL's audio: the game's sounds, decoded from the
// files embedded in the program, played on the default device by a small
// mixer. The device takes buffers of 512 frames (23 ms at 22050 Hz), so a
// sound started after a clock tick is heard within a buffer of it.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "cues/cue.h"
#include "desktop/sound/sound_mixer.h"

namespace tt {

class SoundOutput {
public:
    static constexpr int kRate = 22050;
    static constexpr Uint16 kBufferFrames = 512;

    // Opens SDL's audio subsystem and the default device, with every sound
    // loaded; nullptr, with one line in `problem`, when any of it fails
    // (then nothing is left open).
    static std::unique_ptr<SoundOutput> open(std::string& problem);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Starts the cue's sound at the next buffer; false when the mixer is
    // full and drops it.
    bool play(Cue cue);
    // What is playing stops at once.
    void silence();
    // The device is held, silent, or runs again: M turns the sound off and
    // on without closing and opening the device, which takes the main
    // thread tens of milliseconds each time.
    void pause();
    void resume();
    bool paused() const { return paused_; }

private:
    SoundOutput() = default;
    bool loadSounds(std::string& problem);
    bool openDevice(std::string& problem);
    static void fill(void* output, Uint8* stream, int bytes);

    SoundMixer mixer_;
    std::array<std::size_t, kCueCount> soundOfCue_{};
    SDL_AudioDeviceID device_ = 0;
    bool paused_ = false;
};

}  // namespace tt
