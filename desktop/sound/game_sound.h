#pragma once

// What the player hears: after each clock tick the moments of play that
// happened in it, each with its sound, while the sound is on. The audio
// system is opened only while it is; where it cannot be, one line on
// standard error says so and the game plays on in silence.

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "cues/cue_watcher.h"
#include "shell/game.h"
#include "desktop/sound/sound_output.h"

namespace tt {

class GameSound {
public:
    // Not `allowed` (--no-sound): the audio system is left alone for the
    // whole run. Otherwise the sound starts as `wanted`, the player's
    // choice from an earlier run.
    GameSound(bool allowed, bool wanted, std::ostream& problems);

    void afterTick(const Game& game);
    // A paused game stops what is playing at once.
    void setPaused(bool paused);
    // The M key: the sound on or off. Returns what the player is told.
    std::string toggle();
    bool on() const { return output_ != nullptr; }
    // Hears each choice the player makes with M, to remember it.
    void onChosen(std::function<void(bool wanted)> chosen) { chosen_ = std::move(chosen); }

private:
    void turnOn();

    const bool allowed_;
    std::ostream& problems_;
    bool wanted_ = false;
    std::string problem_;  // why the sound could not be turned on
    CueWatcher watcher_;
    std::unique_ptr<SoundOutput> output_;
    std::function<void(bool)> chosen_;
};

}  // namespace tt
