/*
 * Turns the command line into an Options value and builds the help text. parseOptions reads each
 * argument in turn, handles the flags and value options itself, and offers the rest to
 * readHeadlessOption. It then checks the combinations in a fixed order and reports only the first
 * problem through error, returning no Options. roomProblem runs the checks for playing together
 * last. helpText prints kUsage followed by the current key bindings in two lists aligned on one
 * column.
 */
#include "app/options.h"

#include <algorithm>

#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_help.h"
#include "script/numbers.h"
#include "script/quote.h"
#include "rooms/clean_text.h"
#include "rooms/limits.h"
#include "rooms/room_codes.h"

namespace tt {

const char* const kUsage =
    "usage: turnip-trek [--zoom N] [--clock-ms N] [--no-gamepad] [--no-sound]\n"
    "                   [--record FILE [--force] | --replay FILE | --replay-last]\n"
    "                   [--no-keep-sessions] [--server HOST:PORT [--room CODE] [--name NAME]]\n"
    "       turnip-trek --headless [--clock-ms N] [--zoom N] [SCRIPT | --recording FILE]\n"
    "                   [--server HOST:PORT [--room CODE] [--name NAME]]\n"
    "       turnip-trek --help | --version\n"
    "  --headless     run without a window, reading driver commands from SCRIPT\n"
    "                 (standard input when SCRIPT is absent or -)\n"
    "  --recording FILE  with --headless: replay a recording you were sent, which\n"
    "                 may only play and check, whatever it says it is\n"
    "  --clock-ms N   the clock period in milliseconds, 1 to 20 (default 16)\n"
    "  --zoom N       scale every window by N, 1 to 6 (default: the largest that\n"
    "                 fits the screen; 1 with --headless)\n"
    "  --record FILE  write the session to FILE as a driver script that replays it\n"
    "  --force        let --record replace a FILE that is not a recording\n"
    "  --replay FILE  play a recording in the windows and say whether it matched\n"
    "  --replay-last  replay the newest session kept in ~/.local/share/turnip-trek/sessions\n"
    "  --no-keep-sessions  keep no recording of this session there\n"
    "  --no-gamepad   leave game controllers alone\n"
    "  --no-sound     play without sound, leaving the audio system alone\n"
    "  --server HOST:PORT  play together: join a room on that room server (with\n"
    "                 --headless, before the SCRIPT runs; in the windows, File /\n"
    "                 Play Together... does it too); HOST:PORT,HOST:PORT... names\n"
    "                 servers that share their rooms, tried in turn\n"
    "  --room CODE    the room to join or make (default: a new room)\n"
    "  --name NAME    your name in the room (default: your account's)\n";

namespace {

// column must be at least each key text's length, as helpText makes it; otherwise the unsigned
// padding count would wrap around. For example, with a longest key text of 9, column is 11, so a
// key text of 4 gets 7 spaces and every description starts in the same place.
void listKeys(std::string& text, const std::vector<KeyHelp>& keys, std::size_t column) {
    for (const KeyHelp& key : keys) {
        text += "  ";
        text += key.keys;
        text.append(column - key.keys.size(), ' ');
        text += key.does;
        text += '\n';
    }
}

}  // namespace

std::string helpText(const KeyBindings& bindings) {
    const std::vector<KeyHelp> game = gameKeyHelp(bindings);
    const std::vector<KeyHelp> windows = windowKeyHelp(bindings);
    // column is the longest key text over both lists plus two, so game keys and window keys share
    // one alignment.
    std::size_t column = 0;
    for (const auto* keys : {&game, &windows})
        for (const KeyHelp& key : *keys) column = std::max(column, key.keys.size() + 2);
    std::string text = kUsage;
    text += "keys on the play field, as they are bound (F2 binds them):\n";
    listKeys(text, game, column);
    text += "more keys:\n";
    listKeys(text, windows, column);
    return text;
}

namespace {

// What is wrong with the options of playing together, if anything.
std::string roomProblem(const Options& options) {
    if (options.server.empty()) {
        if (!options.room.empty() || !options.name.empty()) return "--room and --name go with --server";
        return {};
    }
    // A replay or a --recording run is refused with a server before any address is parsed, so
    // those messages come first.
    if (!options.replay.empty() || options.replayLast) return "--server does not go with a replay: a replay plays alone";
    if (options.onlyPlay) return "--server goes with a SCRIPT, not --recording";
    std::string_view servers = options.server;
    // Walks the comma-separated list. For "a:1,b:2" the first pass checks "a:1", drops it with its
    // comma and leaves "b:2"; that entry's length equals what remains, so the loop ends. The last
    // colon splits host from port, so a colon at the very start means no host. A trailing comma
    // leaves an empty entry, which has no colon and is refused.
    while (true) {
        const std::string_view server = servers.substr(0, servers.find(','));
        const auto colon = server.rfind(':');
        std::string why;
        if (colon == std::string_view::npos || colon == 0 ||
            !parseNumber<int>(server.substr(colon + 1), why, 1, 65535))
            return "--server takes HOST:PORT (or several, with commas), not " + quote(server);
        if (server.size() == servers.size()) break;
        servers.remove_prefix(server.size() + 1);
    }
    // A room code and a name are checked only when given; a name must still show something after
    // rooms::cleanText with the name length limit.
    if (!options.room.empty() && !rooms::readRoomCode(options.room))
        return "--room takes a room's six-character code, not " + quote(options.room);
    if (!options.name.empty() && rooms::cleanText(options.name, rooms::kNameMaxChars).empty())
        return "--name takes a name that has something to show, not " + quote(options.name);
    return {};
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--no-gamepad") {
            options.gamepad = false;
        } else if (argument == "--no-sound") {
            options.sound = false;
        } else if (argument == "--no-keep-sessions") {
            options.keepSession = false;
        } else if (argument == "--replay-last") {
            options.replayLast = true;
        } else if (argument == "--force") {
            options.force = true;
        } else if (argument == "--server" || argument == "--room" || argument == "--name") {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            (argument == "--server" ? options.server : argument == "--room" ? options.room : options.name) =
                arguments[++i];
        } else if (argument == "--record" || argument == "--replay") {
            const auto file = fileOfOption(arguments, i, error);
            if (!file) return std::nullopt;
            (argument == "--record" ? options.record : options.replay) = *file;
        } else if (const OptionRead read = readHeadlessOption(arguments, i, options, error);
                   read == OptionRead::Bad) {
            return std::nullopt;
        } else if (read == OptionRead::NotOurs) {
            error = "unknown option " + quote(argument);
            return std::nullopt;
        }
    }
    // The cross-checks run only after every argument is read, so the order on the command line
    // does not matter, and the first failing check decides the message.
    if (options.onlyPlay && !options.headless) {
        error = "--recording goes with --headless; --replay plays a recording in the windows";
        return std::nullopt;
    }
    if (options.haveScript && !options.headless) {
        error = "a SCRIPT is only read with --headless";
        return std::nullopt;
    }
    const bool replays = !options.replay.empty() || options.replayLast;
    if (!options.replay.empty() && options.replayLast) {
        error = "--replay and --replay-last cannot be used together";
        return std::nullopt;
    }
    if (options.headless && (!options.record.empty() || replays)) {
        error = "--record and --replay are for the windows; --headless --recording FILE replays a recording";
        return std::nullopt;
    }
    if (options.force && options.record.empty()) {
        error = "--force goes with --record";
        return std::nullopt;
    }
    if (!options.record.empty() && replays) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    // On success error ends up empty, because roomProblem returns an empty string when nothing is
    // wrong.
    error = roomProblem(options);
    if (!error.empty()) return std::nullopt;
    return options;
}

}  // namespace tt
