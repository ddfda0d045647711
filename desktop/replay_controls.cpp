#include "desktop/replay_controls.h"

#include <QKeyEvent>

#include <optional>

#include "desktop/game_clock.h"
#include "desktop/windows/field_notes.h"
#include "desktop/files/window_replay.h"

namespace tt {
namespace {

std::optional<PlaybackKey> playbackKey(int key) {
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_P:
    case Qt::Key_Pause: return PlaybackKey::PauseResume;
    case Qt::Key_Right: return PlaybackKey::Step;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return PlaybackKey::Faster;
    case Qt::Key_Minus: return PlaybackKey::Slower;
    case Qt::Key_Escape: return PlaybackKey::Stop;
    default: return std::nullopt;
    }
}

}  // namespace

ReplayControls::ReplayControls(const Game& game, Replay& replay, GameClock& clock,
                               FieldNotes& notes)
    : game_(game), replay_(replay), clock_(clock), notes_(notes), playback_(replay) {
    replay_.onEnded([this](const std::string& outcome, bool matched) { replayEnded(outcome, matched); });
    showBand();
    // The keys panel stays away while a replay plays, so the replay's own
    // keys are told here.
    if (replay_.playing()) notes_.showNote(QString::fromUtf8(ReplayPlayback::kKeysHelp));
}

bool ReplayControls::pressed(const QKeyEvent& key) {
    if (!replay_.playing()) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const auto playbackKeyPressed = playbackKey(key.key());
    if (!playbackKeyPressed) return false;
    // A held key pauses and resumes once.
    if (*playbackKeyPressed == PlaybackKey::PauseResume && key.isAutoRepeat()) return true;
    carryOut(playback_.press(*playbackKeyPressed));
    return true;
}

void ReplayControls::carryOut(PlaybackChange change) {
    switch (change) {
    case PlaybackChange::Paused:
    case PlaybackChange::Resumed:
        clock_.setPaused(playback_.paused());
        if (pauseChanged_) pauseChanged_(playback_.paused());
        break;
    case PlaybackChange::StepOnce: clock_.stepOnce(); break;
    case PlaybackChange::Speed: clock_.setSpeedQuarters(playback_.speedQuarters()); break;
    case PlaybackChange::Stopped:
    case PlaybackChange::Nothing: break;
    }
    showBand();
}

void ReplayControls::afterTicks() {
    if (replay_.playing()) showBand();
}

// The game is the player's again at real speed, running.
void ReplayControls::replayEnded(const std::string& outcome, bool matched) {
    const bool wasPaused = playback_.paused();
    playback_.reset();
    clock_.setSpeedQuarters(playback_.speedQuarters());
    if (wasPaused) {
        clock_.setPaused(false);
        if (pauseChanged_) pauseChanged_(false);
    }
    notes_.setBand({});
    // Where the game left the recording stays up long enough to be read.
    notes_.showNote(QStringLiteral("Replay: ") + QString::fromStdString(outcome) +
                       (matched ? QString() : QStringLiteral(" — yours to play")),
                   matched ? 4 : 15);
}

QString ReplayControls::band() const {
    return QString::fromStdString(playback_.band(game_.clockPeriodMs()));
}

// The band is set only when its words change, which is once a second of
// play at the most, so the play field repaints for it no more than that.
void ReplayControls::showBand() {
    notes_.setBand(band());
}

}  // namespace tt
