#include "desktop/front_end.h"

#include <QApplication>

#include "forms/game_forms.h"
#include "script/path_quote.h"
#include "script/quote.h"

#include <iostream>
#include <memory>

#include "desktop/paint/fonts.h"
#include "desktop/windows/form_window.h"
#include "desktop/game_clock.h"
#include "desktop/gamepad/gamepad_poller.h"
#include "desktop/files/preferences.h"
#include "desktop/files/kept_sessions.h"
#include "desktop/replay_controls.h"
#include "desktop/files/session_recorder.h"
#include "desktop/files/signal_watch.h"
#include "desktop/sound/game_sound.h"
#include "desktop/files/whole_file.h"
#include "desktop/paint/window_icon.h"
#include "desktop/play_together.h"
#include "desktop/files/window_replay.h"
#include "desktop/windows/window_set.h"
#include "desktop/windows/window_sizes.h"
#include "desktop/paint/zoom_fit.h"

namespace tt {
namespace {

int refuse(const std::string& error) {
    std::cerr << "turnip-trek: " << error << '\n';
    return 2;
}

// `--record FILE`, which says at once on standard error and over the play
// field when the disk will take no more.
std::unique_ptr<SessionRecorder> recordInto(const Game& game, const SessionFiles& session, WindowSet& windows,
                                            std::string& error) {
    auto recorder = SessionRecorder::open(game, session.record, session.version, error);
    if (!recorder) return nullptr;
    windows.playerInput().addLog(recorder.get());
    recorder->onFailed([&windows, file = session.record](const std::string& reason) {
        std::cerr << "turnip-trek: the recording " << quotePath(file) << " stopped: " << reason << std::endl;
        windows.notes().showNote(QStringLiteral("Recording stopped: ") + QString::fromStdString(reason));
    });
    return recorder;
}

std::unique_ptr<SessionRecorder> keepThisSession(const Game& game, const SessionFiles& session, WindowSet& windows) {
    auto kept = keepSession(game, sessionsFolder(), session.version, std::cerr);
    if (kept) windows.playerInput().addLog(kept.get());
    return kept;
}

void dropKeptSession(std::unique_ptr<SessionRecorder>& kept, WindowSet& windows) {
    if (!kept) return;
    windows.playerInput().removeLog(kept.get());
    dropSession(*kept, std::cerr);
    kept.reset();
}

// A replay watched in the windows: its steps are the clock's, and its keys
// come before the windows' own.
std::unique_ptr<ReplayControls> watch(const Game& game, Replay& replay, GameClock& clock, WindowSet& windows,
                                      GameSound& sounds) {
    clock.setStep([&replay] { replay.step(); });
    auto controls = std::make_unique<ReplayControls>(game, replay, clock, windows.notes());
    controls->onPauseChanged([&sounds](bool paused) { sounds.setPaused(paused); });
    windows.keys().takeFirst([controls = controls.get()](const QKeyEvent& key) { return controls->pressed(key); });
    windows.skipKeysPanelOffer();
    return controls;
}

}  // namespace

int runWindows(Game& game, std::optional<int> zoom, const SessionFiles& session, bool gamepads,
               bool sound, const RoomChoice& room) {
    loadGameFonts();
    QApplication::setOrganizationName(QStringLiteral("turnip-trek"));
    QApplication::setApplicationName(QStringLiteral("turnip-trek"));
    QApplication::setApplicationDisplayName(QStringLiteral("Turnip Trek 2"));
    QApplication::setDesktopFileName(QStringLiteral(TT_APP_ID));
    if (const QIcon icon = formIcon(game, "MainIcon"); !icon.isNull())
        QApplication::setWindowIcon(icon);
    // The game decides when it ends, not the last window.
    QApplication::setQuitOnLastWindowClosed(false);

    Preferences preferences(std::cerr);
    WindowSet windows(game, startingZoom(game, zoom, preferences.zoom(), std::cerr));
    windows.remember(&preferences);
    std::string error;
    // Both files are opened before any window shows, so a bad one is refused
    // before the game starts.
    std::unique_ptr<SessionRecorder> recorder;
    if (!session.record.empty()) {
        recorder = recordInto(game, session, windows, error);
        if (!recorder) return refuse(error);
    }
    std::unique_ptr<Replay> replay;
    if (!session.replay.empty()) {
        replay = openWindowReplay(game, windows.playerInput(), session.replay, std::cout, error);
        if (!replay) return refuse(error);
        replay->begin();
    }
    // A replay is no new session: its input does not come from the player.
    std::unique_ptr<SessionRecorder> kept;
    if (session.keep && windows.keys().keepSessions() && !replay) kept = keepThisSession(game, session, windows);
    // The View menu shows what this run does.
    if (!session.keep) windows.keys().keepNoSessionThisRun();
    // Turned off, the View menu's choice drops this session too; turned on,
    // it keeps the sessions from the next start, since a recording must
    // start with the game.
    windows.keys().onKeepSessionsChanged([&kept, &windows](bool on) {
        if (!on) dropKeptSession(kept, windows);
    });
    GameSound sounds(sound, preferences.soundOn(), std::cerr);
    sounds.onChosen([&preferences](bool on) { preferences.setSoundOn(on); });
    windows.keys().onSoundKey([&sounds] { return sounds.toggle(); });
    // The sounds first: they are heard a buffer after they start, while
    // the windows show the tick only once they have been painted.
    // A replay plays alone: the room's lines it holds are the room.
    PlayTogether together(game, windows, preferences, std::cerr);
    if (!replay) windows.onPlayTogether([&together] { together.ask(); });
    std::unique_ptr<ReplayControls> replayControls;
    GameClock clock(game, [&] {
        sounds.afterTick(game);
        for (SessionRecorder* log : {recorder.get(), kept.get()})
            if (log) log->afterTicks();
        if (replayControls) replayControls->afterTicks();
        together.afterTicks();
        windows.sync();
    });
    if (replay) replayControls = watch(game, *replay, clock, windows, sounds);
    windows.pause().onPauseChanged([&clock, &sounds](bool paused) {
        clock.setPaused(paused);
        sounds.setPaused(paused);
    });
    windows.onMotionShown([&clock](bool shown) { clock.setIdle(!shown); });
    // exit, not quit: quitting first asks every window to close, and a
    // window's close box belongs to the game.
    windows.onEnded([&clock] {
        clock.stop();
        QCoreApplication::exit(0);
    });
    // Ctrl+C, a polite kill or a closed terminal still ends a recording with
    // its state.
    std::unique_ptr<SignalWatch> signalWatch;
    if (recorder || kept)
        signalWatch = std::make_unique<SignalWatch>([&clock](int signal) {
            clock.stop();
            QCoreApplication::exit(128 + signal);
        });
    windows.sync();
    int status = 0;
    if (!game.ended()) {
        const auto pads = gamepads ? GamepadPoller::start(game, windows.playerInput()) : nullptr;
        if (pads) pads->mapping().onStart([&windows] { windows.pause().togglePause(); });
        if (pads) windows.pause().onRestingChanged([&pads](bool resting) { pads->setResting(resting); });
        together.join(room);
        clock.start();
        status = QApplication::exec();
        together.leave();
        windows.pause().onRestingChanged(nullptr);
    }
    if (replay) replay->finish();
    if (recorder && !recorder->finish(error)) {
        std::cerr << "turnip-trek: " << error << '\n';
        if (status == 0) status = 1;
    }
    // A kept session that could not be written all has said so already.
    if (kept) kept->finish(error);
    return status;
}

std::string screenshotForm(const Game& game, FormId form, const std::string& file, int zoom) {
    const std::string name{formDefinition(form).layout.name};
    if (!game.loaded(form)) return name + " is not loaded";
    loadGameFonts();
    FormWindow window(game, form, zoom, nullptr);
    const QImage picture = window.grabClientArea().toImage();
    // Encoded in memory first, so that a failed write is reported once,
    // here, and leaves no half-written picture behind.
    const QByteArray png = encodePng(picture);
    if (png.isEmpty()) return "cannot encode the picture of " + name;
    const QString problem = writeWhole(QString::fromStdString(file), png);
    if (!problem.isEmpty()) return "cannot write " + quotePath(file) + ": " + problem.toStdString();
    return {};
}

}  // namespace tt
