#include "desktop/replay_controls.h"

#include <QKeyEvent>

#include <algorithm>

#include "desktop/game_clock.h"
#include "desktop/windows/field_notes.h"
#include "desktop/files/window_replay.h"

namespace tt {
namespace {

// Speeds in quarters of real time, from a quarter to eight times.
constexpr int kSlowest = 1;
constexpr int kFastest = 32;

// m:ss of game time.
QString playTime(long long ticks, int clockMs) {
    const long long seconds = ticks * clockMs / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

const QString kReplayKeys = QStringLiteral("Space pause, → step, + − speed, Esc play yourself");

QString speedText(int quarters) {
    if (quarters >= 4) return QStringLiteral("%1×").arg(quarters / 4);
    return quarters == 2 ? QStringLiteral("½×") : QStringLiteral("¼×");
}

}  // namespace

ReplayControls::ReplayControls(const Game& game, Replay& replay, GameClock& clock,
                               FieldNotes& notes)
    : game_(game), replay_(replay), clock_(clock), notes_(notes) {
    replay_.onEnded([this](const std::string& outcome, bool matched) { replayEnded(outcome, matched); });
    showBand();
    // The keys panel stays away while a replay plays, so the replay's own
    // keys are told here.
    if (replay_.playing()) notes_.showNote(kReplayKeys);
}

bool ReplayControls::pressed(const QKeyEvent& key) {
    if (!replay_.playing()) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_P:
    case Qt::Key_Pause:
        if (!key.isAutoRepeat()) setPaused(!paused_);
        return true;
    case Qt::Key_Right:
        if (paused_) clock_.stepOnce();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: setSpeed(speedQuarters_ * 2); return true;
    case Qt::Key_Minus: setSpeed(speedQuarters_ / 2); return true;
    case Qt::Key_Escape: replay_.stop(); return true;
    default: return false;
    }
}

void ReplayControls::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    clock_.setPaused(paused);
    if (pauseChanged_) pauseChanged_(paused);
    showBand();
}

void ReplayControls::setSpeed(int quarters) {
    speedQuarters_ = std::clamp(quarters, kSlowest, kFastest);
    clock_.setSpeedQuarters(speedQuarters_);
    showBand();
}

void ReplayControls::afterTicks() {
    if (replay_.playing()) showBand();
}

// The game is the player's again at real speed, running.
void ReplayControls::replayEnded(const std::string& outcome, bool matched) {
    setPaused(false);
    setSpeed(4);
    notes_.setBand({});
    // Where the game left the recording stays up long enough to be read.
    notes_.showNote(QStringLiteral("Replay: ") + QString::fromStdString(outcome) +
                       (matched ? QString() : QStringLiteral(" — yours to play")),
                   matched ? 4 : 15);
}

QString ReplayControls::band() const {
    if (!replay_.playing()) return {};
    const int clockMs = game_.clockPeriodMs();
    const long long left = std::max(0LL, replay_.ticksRecorded() - replay_.ticksPlayed());
    const QString text = QStringLiteral("%1  %2 played, %3 left, %4")
                             .arg(paused_ ? QStringLiteral("Replay paused") : QStringLiteral("Replay"),
                                  playTime(replay_.ticksPlayed(), clockMs), playTime(left, clockMs),
                                  speedText(speedQuarters_));
    return text;
}

// The band is set only when its words change, which is once a second of
// play at the most, so the play field repaints for it no more than that.
void ReplayControls::showBand() {
    notes_.setBand(band());
}

}  // namespace tt
