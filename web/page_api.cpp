// The page's way into the game: a small C API over one running game. The
// page only translates: real time to ticks, the player's input to these
// calls, and the scene they return to pixels and HTML controls. Strings
// returned stay valid until the next call that returns one.

#include <emscripten/emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "forms/game_forms.h"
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
    }
    tt::Game game;
    std::ostringstream out;
    std::ostringstream err;
    tt::Driver driver;
    int lineNumber = 0;
};

std::unique_ptr<Session> session;
std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

tt::FormId formOf(int id) { return static_cast<tt::FormId>(id); }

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
    return session->game.ended() ? 1 : 0;
}

// Each input returns 1 when the game took it (the form is shown and no modal
// form blocks it), so that only taken input is recorded.
EMSCRIPTEN_KEEPALIVE int tt_click(int form, const char* object) {
    return validForm(form) && session->game.click(formOf(form), object);
}

EMSCRIPTEN_KEEPALIVE int tt_click_at(int form, int x, int y) {
    return validForm(form) && session->game.clickAt(formOf(form), x, y);
}

EMSCRIPTEN_KEEPALIVE int tt_key(int form, int code) {
    return validForm(form) && code >= 0 && code < 256 &&
           session->game.keyDown(formOf(form), static_cast<std::int16_t>(code));
}

EMSCRIPTEN_KEEPALIVE int tt_type(int form, int box, const char* text) {
    if (!validForm(form) || !session->game.loaded(formOf(form))) return 0;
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

// The `expect` line of the state the game is in, as a recording ends with.
EMSCRIPTEN_KEEPALIVE const char* tt_state() {
    return give(session ? tt::stateExpectation(session->game) : "");
}

// One line of a driver script (a recording being replayed): returns 1 when
// it ran, 0 after a bad line or a failed expect; tt_output then holds what
// it printed and its error.
EMSCRIPTEN_KEEPALIVE int tt_run_line(const char* line) {
    if (!session) return 0;
    session->out.str({});
    session->err.str({});
    return session->driver.runLine(line, ++session->lineNumber) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tt_output() {
    return give(session ? session->out.str() + session->err.str() : "");
}

}  // extern "C"
