/*
 * Keeps a replay's pause state and its speed, counted in quarters of real time, and turns each
 * playback key into what the front end's clock must do. band() formats the replay's progress from
 * its tick counters. While the replay is not playing, keys do nothing and the band is empty.
 */
#include "script/replay_playback.h"

#include <algorithm>

#include "script/replay.h"

namespace tt {
namespace {

// m:ss of game time.
std::string playTime(long long ticks, int clockMs) {
    // Integer division drops partial seconds: 130 ticks at 50 ms make 6500 ms, which is 6 s, shown
    // as 0:06.
    const long long seconds = ticks * clockMs / 1000;
    const long long rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string speedText(int quarters) {
    // At or above real time the speed is a whole multiple (8 quarters gives 2×). Below it, halving
    // from 4 can only reach 2 and 1.
    if (quarters >= ReplayPlayback::kRealTime) return std::to_string(quarters / ReplayPlayback::kRealTime) + "×";
    return quarters == 2 ? "½×" : "¼×";
}

}  // namespace

PlaybackChange ReplayPlayback::press(PlaybackKey key) {
    if (!replay_.playing()) return PlaybackChange::Nothing;
    switch (key) {
    case PlaybackKey::PauseResume:
        paused_ = !paused_;
        return paused_ ? PlaybackChange::Paused : PlaybackChange::Resumed;
    case PlaybackKey::Step: return paused_ ? PlaybackChange::StepOnce : PlaybackChange::Nothing;
    case PlaybackKey::Faster:
    case PlaybackKey::Slower: {
        // From 32, Faster wants 64, which is clamped back to 32. Because the speed is unchanged,
        // the key reports Nothing.
        const int wanted = key == PlaybackKey::Faster ? speedQuarters_ * 2 : speedQuarters_ / 2;
        const int speed = std::clamp(wanted, kSlowest, kFastest);
        if (speed == speedQuarters_) return PlaybackChange::Nothing;
        speedQuarters_ = speed;
        return PlaybackChange::Speed;
    }
    case PlaybackKey::Stop: replay_.stop(); return PlaybackChange::Stopped;
    }
    return PlaybackChange::Nothing;
}

void ReplayPlayback::reset() {
    paused_ = false;
    speedQuarters_ = kRealTime;
}

std::string ReplayPlayback::band(int clockMs) const {
    if (!replay_.playing()) return {};
    // Clamped at zero, so the time left never shows as negative once more ticks have been played
    // than were recorded.
    const long long left = std::max(0LL, replay_.ticksRecorded() - replay_.ticksPlayed());
    return std::string(paused_ ? "Replay paused" : "Replay") + "  " + playTime(replay_.ticksPlayed(), clockMs) +
           " played, " + playTime(left, clockMs) + " left, " + speedText(speedQuarters_);
}

}  // namespace tt
