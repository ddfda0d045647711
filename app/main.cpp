// Turnip Trek 2: the game in its windows, or headless under the driver.

#include <QApplication>

#include <fstream>
#include <iostream>

#include "forms/game_forms.h"
#include "script/driver.h"
#include "app/online_room.h"
#include "app/options.h"
#include "app/session_files.h"
#include "script/script_file.h"
#include "desktop/front_end.h"
#include "desktop/files/kept_sessions.h"
#include "desktop/files/preferences.h"
#include "script/path_quote.h"
#include "script/quote.h"
#include "desktop/paint/picture_library.h"
#include "desktop/windows/window_system.h"

namespace {

// --server HOST:PORT,HOST:PORT...: the rooms' address on each.
std::vector<QUrl> roomUrls(const std::string& servers) {
    std::vector<QUrl> urls;
    for (const QString& server : QString::fromStdString(servers).split(u','))
        urls.emplace_back(QStringLiteral("ws://%1/rooms").arg(server));
    return urls;
}

// The account's name, when no other is asked for.
std::string playerName(const tt::Options& options) {
    if (!options.name.empty()) return options.name;
    const QByteArray user = qgetenv("USER");
    return user.isEmpty() ? "Player" : user.toStdString();
}

int runHeadless(const tt::Options& options, std::istream& script, tt::Game& game) {
    tt::Driver::Screenshot screenshot = [zoom = options.zoom.value_or(1)](const tt::Game& shown, tt::FormId form,
                                                              const std::string& file) {
        return tt::screenshotForm(shown, form, file, zoom);
    };
    tt::Driver driver(game, std::cout, std::cerr, options.script, screenshot);
    if (options.onlyPlay) driver.onlyPlay();
    if (options.server.empty()) return driver.run(script);
    tt::OnlineRoom room(roomUrls(options.server), tt::online::RoomClient(playerName(options), options.room),
                        std::cerr);
    if (const std::string problem = room.join(driver); !problem.empty()) {
        std::cerr << "turnip-trek: " << problem << '\n';
        return 1;
    }
    driver.joinRoom(room.hooks());
    const int status = driver.run(script);
    room.leave();
    return status;
}

// Headless, standard error carries the script's errors and nothing else, so
// Qt's chatter about the desktop it does not use is dropped.
void keepOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "turnip-trek: " << message.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = tt::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "turnip-trek: " << error << "\nTry 'turnip-trek --help' for the options.\n";
        return 2;
    }
    if (options->help) {
        std::cout << tt::helpText(tt::Preferences(std::cerr).keyBindings());
        return 0;
    }
    if (options->version) {
        std::cout << "turnip-trek " << TT_VERSION << '\n';
        return 0;
    }
    std::ifstream scriptFile;
    if (options->headless) {
        if (options->script != "-") {
            if (const std::string problem = tt::openScript(options->script, scriptFile);
                !problem.empty()) {
                std::cerr << "turnip-trek: " << problem << '\n';
                return 2;
            }
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A script's pictures are the game's pixels at the script's zoom,
        // whatever scale the desktop it runs on would give its windows.
        for (const char* scale : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) qunsetenv(scale);
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qInstallMessageHandler(keepOnlyQtErrors);
    }
    if (options->replayLast) {
        options->replay = tt::newestSession(tt::sessionsFolder()).toStdString();
        if (options->replay.empty()) {
            std::cerr << "turnip-trek: no session has been kept in "
                      << tt::quotePath(tt::sessionsFolder().toStdString()) << " to replay\n";
            return 2;
        }
    }
    // A recording that cannot be written or a replay that cannot be read is
    // refused before anything starts, even without a display, and before
    // anything is opened: a FIFO would wait for its other end for ever.
    const std::string sessionProblem =
        !options->record.empty() ? tt::recordingProblem(options->record, options->force)
        : !options->replay.empty() ? tt::replayProblem(options->replay)
                                   : std::string{};
    if (!sessionProblem.empty()) {
        std::cerr << "turnip-trek: " << sessionProblem << '\n';
        return 2;
    }
    // Without any display Qt would abort with a long story; say it plainly.
    // A platform asked for by name (offscreen, say) may need no display.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    if (!options->headless && needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::cerr << "turnip-trek: cannot open a window: no display; use --headless to run "
                     "without one\n";
        return 1;
    }
    if (!options->headless) {
        if (const std::string problem = tt::windowSystemProblem(); !problem.empty()) {
            std::cerr << "turnip-trek: cannot open a window: " << problem << '\n';
            return 1;
        }
    }
    QApplication application(argc, argv);
    const tt::EmbeddedPictures& pictures = tt::EmbeddedPictures::instance();
    for (const std::string& problem : pictures.problems())
        std::cerr << "turnip-trek: " << problem << '\n';
    if (!pictures.problems().empty()) return 1;

    tt::Game game(tt::gameForms(), pictures, options->clockMs);
    game.start();
    if (options->headless)
        return runHeadless(*options, options->script == "-" ? std::cin : scriptFile, game);
    return tt::runWindows(game, options->zoom, {options->record, options->replay, TT_VERSION, options->keepSession},
                          options->gamepad, options->sound, {options->server, options->room, options->name});
}
