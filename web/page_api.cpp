// The page's way into the game: a small C API over one running game. The
// page only translates: real time to ticks, the player's input to these
// calls, and the scene they return to pixels and HTML controls. Strings
// returned stay valid until the next call that returns one. Strings given
// come in the heap, never on the small stack of WebAssembly, whatever their
// length.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "cues/cue_watcher.h"
#include "dialogs/pad_actions.h"
#include "forms/game_forms.h"
#include "shell/form.h"
#include "script/driver.h"
#include "script/expectations.h"
#include "web/picture_sizes.h"
#include "web/scene_json.h"

namespace {

struct Session {
    explicit Session(int clockMs)
        : game(tt::gameForms(), tt::web::SizedPictures::instance(), clockMs),
          driver(game, out, err, "recording") {
        game.start();
        // Whatever its first line says, a file replayed may only play.
        driver.readAsRecording(true);
    }
    tt::Game game;
    std::ostringstream out;
    std::ostringstream err;
    tt::Driver driver;
    int lineNumber = 0;
    tt::web::SceneFeed feed;
    tt::CueWatcher cues;
    std::string heard;  // the sounds of the moments since the page last asked
};

std::unique_ptr<Session> session;
std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

tt::FormId formOf(int id) { return static_cast<tt::FormId>(id); }

// The page's names of a controller's buttons, in the order of PadControl.
constexpr std::array<std::string_view, 9> kPadControls{"up",   "down", "left",  "right", "south",
                                                       "west", "east", "start", "back"};
static_assert(static_cast<std::size_t>(tt::PadControl::Back) + 1 == kPadControls.size());

// A pad action as the page carries it out, through the same calls as its
// keyboard and mouse, so that it is recorded as they are.
std::string padJson(const tt::PadAction& action) {
    using Kind = tt::PadAction::Kind;
    const std::string form = std::to_string(static_cast<int>(action.form));
    switch (action.kind) {
    case Kind::Key:
        return R"({"kind":"key","form":)" + form + R"(,"code":)" + std::to_string(action.keyCode) + "}";
    case Kind::Click:
        return R"({"kind":"click","form":)" + form + R"(,"name":")" +
               std::string(tt::clickableName(tt::formDefinition(action.form).layout, action.click)) +
               "\"}";
    case Kind::Scroll:
        return R"({"kind":"scroll","form":)" + form + R"(,"bar":)" + std::to_string(action.bar.index) +
               R"(,"value":)" + std::to_string(action.value) + "}";
    case Kind::Start: return R"({"kind":"start"})";
    case Kind::Nothing: break;
    }
    return R"({"kind":"nothing"})";
}

// The game is watched after every tick, heard or not, so that turning the
// sound on does not bring back what happened meanwhile.
void listen(Session& session) {
    for (tt::Cue cue : session.cues.look(session.game)) {
        if (!session.heard.empty()) session.heard += ' ';
        session.heard += tt::cueSound(cue).sound;
    }
}

bool validForm(int id) { return session && id >= 0 && id < tt::kFormCount; }

}  // namespace

extern "C" {

// A new game with the start screen shown; any game before it is gone.
EMSCRIPTEN_KEEPALIVE void tt_start(int clockMs) { session = std::make_unique<Session>(clockMs); }

EMSCRIPTEN_KEEPALIVE int tt_clock_ms() { return session ? session->game.clockPeriodMs() : 0; }

// One clock period of game time; returns 1 once the game has ended.
EMSCRIPTEN_KEEPALIVE int tt_tick() {
    if (!session || session->game.ended()) return 1;
    session->game.tick();
    listen(*session);
    return session->game.ended() ? 1 : 0;
}

// The sounds (file names without ".wav") of the moments of play in the
// ticks since the last call, separated by blanks; each call starts afresh.
EMSCRIPTEN_KEEPALIVE const char* tt_cues() {
    if (!session) return give("");
    std::string heard = std::move(session->heard);
    session->heard.clear();
    return give(std::move(heard));
}

// What a controller's button (up, down, left, right, south, west, east,
// start or back) does on the window in front, as JSON; nothing happens
// until the page carries it out.
EMSCRIPTEN_KEEPALIVE const char* tt_pad(const char* control) {
    const std::string_view name = control ? control : "";
    const auto found = std::find(kPadControls.begin(), kPadControls.end(), name);
    if (!session || found == kPadControls.end()) return give(padJson({}));
    const auto pressed = static_cast<tt::PadControl>(found - kPadControls.begin());
    return give(padJson(tt::padAction(session->game, pressed)));
}

// Each input returns 1 when the game took it (the form is shown and no modal
// form blocks it), so that only taken input is recorded.
EMSCRIPTEN_KEEPALIVE int tt_click(int form, const char* object) {
    return object && validForm(form) && session->game.click(formOf(form), object);
}

EMSCRIPTEN_KEEPALIVE int tt_click_at(int form, int x, int y) {
    return validForm(form) && session->game.clickAt(formOf(form), x, y);
}

EMSCRIPTEN_KEEPALIVE int tt_key(int form, int code) {
    return validForm(form) && code >= 0 && code < 256 &&
           session->game.keyDown(formOf(form), static_cast<std::int16_t>(code));
}

EMSCRIPTEN_KEEPALIVE int tt_type(int form, int box, const char* text) {
    if (!text || !validForm(form) || !session->game.loaded(formOf(form))) return 0;
    if (box < 0 || static_cast<std::size_t>(box) >= session->game.loaded(formOf(form))->textBoxes.size())
        return 0;
    return session->game.typeText({formOf(form), static_cast<std::uint16_t>(box)}, text);
}

EMSCRIPTEN_KEEPALIVE int tt_scroll(int form, int bar, int value) {
    if (!validForm(form) || !session->game.loaded(formOf(form))) return 0;
    if (bar < 0 || static_cast<std::size_t>(bar) >= session->game.loaded(formOf(form))->scrollBars.size())
        return 0;
    return session->game.scroll({formOf(form), static_cast<std::uint16_t>(bar)}, value);
}

EMSCRIPTEN_KEEPALIVE int tt_close(int form) {
    return validForm(form) && session->game.closeBox(formOf(form));
}

EMSCRIPTEN_KEEPALIVE const char* tt_scene() {
    return give(session ? tt::web::sceneJson(session->game) : "{\"ended\":true,\"forms\":[]}");
}

// What changed in the scene since the last call, as SceneFeed writes it.
EMSCRIPTEN_KEEPALIVE const char* tt_scene_changes() {
    return give(session ? session->feed.changes(session->game) : "{\"ended\":true,\"forms\":[]}");
}

// The `expect` line of the state the game is in, as a recording ends with.
EMSCRIPTEN_KEEPALIVE const char* tt_state() {
    return give(session ? tt::stateExpectation(session->game) : "");
}

// One line of a driver script (a recording being replayed): returns 1 when
// it ran, 0 after a bad line or a failed expect; tt_output then holds what
// it printed and its error.
EMSCRIPTEN_KEEPALIVE int tt_run_line(const char* line) {
    if (!session || !line) return 0;
    session->out.str({});
    session->err.str({});
    // Held to what the desktop's reader holds of a line.
    if (std::strlen(line) > tt::kLongestScriptLine) {
        session->err << "recording:" << ++session->lineNumber << ": line is longer than 1 MiB\n";
        return 0;
    }
    // A format newer than the game's is refused, as on the desktop.
    if (++session->lineNumber == 1) {
        std::string error;
        tt::isRecordingHeader(line, &error);
        if (!error.empty()) {
            session->err << "recording:1: " << error << '\n';
            return 0;
        }
    }
    const bool ran = session->driver.runLine(line, session->lineNumber);
    listen(*session);
    return ran ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tt_output() {
    return give(session ? session->out.str() + session->err.str() : "");
}

}  // extern "C"
