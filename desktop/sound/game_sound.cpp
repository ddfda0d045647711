#include "desktop/sound/game_sound.h"

namespace tt {

GameSound::GameSound(bool allowed, bool wanted, std::ostream& problems)
    : allowed_(allowed), problems_(problems) {
    wanted_ = allowed_ && wanted;
    if (wanted_) turnOn();
}

void GameSound::turnOn() {
    std::string problem;
    output_ = SoundOutput::open(problem);
    if (output_) return;
    // Said once a run: a player who keeps pressing M has been told.
    if (problem_.empty()) problems_ << "turnip-trek: no sound: " << problem << std::endl;
    problem_ = problem;
}

void GameSound::afterTick(const Game& game) {
    // The game is watched while the sound is off too, so that turning it on
    // does not bring back what happened meanwhile.
    const std::vector<Cue> cues = watcher_.look(game);
    if (!on()) return;
    const long long tick = game.now() / (Micros{game.clockPeriodMs()} * 1000);
    for (Cue cue : cues) {
        if (!output_->play(cue)) continue;
        played_.push_back({tick, cue});
        if (played_.size() > kRemembered) played_.pop_front();
    }
}

void GameSound::setPaused(bool paused) {
    if (paused && output_) output_->silence();
}

std::string GameSound::toggle() {
    if (!allowed_) return "No sound in this run (--no-sound)";
    wanted_ = !wanted_;
    if (chosen_) chosen_(wanted_);
    if (!wanted_) {
        if (output_) output_->pause();
        return "Sound off (M)";
    }
    if (output_)
        output_->resume();
    else
        turnOn();
    return output_ ? "Sound on (M)" : "No sound: " + problem_;
}

}  // namespace tt
