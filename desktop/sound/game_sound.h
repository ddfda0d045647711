#pragma once

// What the player hears: after each clock tick the moments of play that
// happened in it, each with its sound, while the sound is on. The audio
// system is opened the first time the sound is on, and held silent while M
// has it off; where it cannot be opened, one line on standard error says so
// and the game plays on in silence. The sounds started are remembered with
// their clock ticks, so that what was played when can be told without a
// clock on the wall.

#include <deque>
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
    bool on() const { return output_ && !output_->paused(); }
    // Hears each choice the player makes with M, to remember it.
    void onChosen(std::function<void(bool wanted)> chosen) { chosen_ = std::move(chosen); }

    struct Played {
        long long tick;  // the clock ticks since the game started
        Cue cue;
        friend bool operator==(const Played&, const Played&) = default;
    };
    static constexpr std::size_t kRemembered = 64;
    // The last sounds started, oldest first.
    const std::deque<Played>& played() const { return played_; }

private:
    void turnOn();

    const bool allowed_;
    std::ostream& problems_;
    bool wanted_ = false;
    std::string problem_;  // why the sound could not be turned on
    CueWatcher watcher_;
    std::unique_ptr<SoundOutput> output_;
    std::function<void(bool)> chosen_;
    std::deque<Played> played_;
};

}  // namespace tt
