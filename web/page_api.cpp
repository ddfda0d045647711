// The page's way into the game: a small C API over one running game. The
// page only translates: real time to ticks, the player's input to these
// calls, and the scene they return to pixels and HTML controls. Strings
// returned stay valid until the next call that returns one. Strings given
// come in the heap, never on the small stack of WebAssembly, whatever their
// length.

#include "web/page_api.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "cues/cue_watcher.h"
#include "dialogs/pad_actions.h"
#include "forms/game_forms.h"
#include "online/room_client.h"
#include "rooms/clean_text.h"
#include "rooms/limits.h"
#include "rooms/room_codes.h"
#include "shell/form.h"
#include "script/expectations.h"
#include "script/limits.h"
#include "script/player_input.h"
#include "script/recording.h"
#include "script/replay.h"
#include "script/replay_playback.h"
#include "web/picture_sizes.h"
#include "web/scene_json.h"

namespace {

// One game in the page: the player's input through the same gate as the
// desktop's, recorded by the same rules, or a recording replayed.
struct Session {
    Session(int clockMs, std::string_view date)
        : game(tt::gameForms(), tt::web::SizedPictures::instance(), clockMs), input(game) {
        game.start();
        recording.emplace(game, written, TT_VERSION, date);
        input.addLog(&*recording);
    }
    explicit Session(std::string recorded)
        : game(tt::gameForms(), tt::web::SizedPictures::instance(), tt::Game::kDefaultClockMs),
          input(game) {
        game.start();
        replay = std::make_unique<tt::Replay>(
            game, input, std::make_unique<std::istringstream>(std::move(recorded)), "recording");
        replay->begin();
        playback.emplace(*replay);
    }
    tt::Game game;
    tt::PlayerInput input;
    tt::TextSink written;
    std::optional<tt::Recording> recording;
    std::unique_ptr<tt::Replay> replay;
    std::optional<tt::ReplayPlayback> playback;  // the watcher's pause, step and speed
    tt::web::SceneFeed feed;
    tt::CueWatcher cues;
    std::string heard;  // the sounds of the moments since the page last asked
};

std::unique_ptr<Session> session;
std::string returned;
// The page's side of a room; the page's JavaScript only carries its frames.
std::unique_ptr<tt::online::RoomClient> room;
std::string roomProblem;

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
    const int form = static_cast<int>(action.form);
    switch (action.kind) {
    case Kind::Key: return tt::web::pageJson({{"kind", "key"}, {"form", form}, {"code", action.keyCode}});
    case Kind::Click:
        return tt::web::pageJson(
            {{"kind", "click"},
             {"form", form},
             {"name", tt::clickableName(tt::formDefinition(action.form).layout, action.click)}});
    case Kind::Scroll:
        return tt::web::pageJson(
            {{"kind", "scroll"}, {"form", form}, {"bar", action.bar.index}, {"value", action.value}});
    case Kind::Start: return tt::web::pageJson({{"kind", "start"}});
    case Kind::Nothing: break;
    }
    return tt::web::pageJson({{"kind", "nothing"}});
}

// The game is watched after every tick, heard or not, so that turning the
// sound on does not bring back what happened meanwhile.
void listen(Session& session) {
    for (tt::Cue cue : session.cues.look(session.game)) {
        if (!session.heard.empty()) session.heard += ' ';
        session.heard += tt::cueSound(cue).sound;
    }
}

// The scene before the first game: nothing shown.
std::string noScene() { return tt::web::pageJson({{"ended", true}, {"forms", nlohmann::json::array()}}); }

bool validForm(int id) { return session && id >= 0 && id < tt::kFormCount; }

}  // namespace

extern "C" {

// A new game with the start screen shown, recorded from its start; `date`
// is when it started, for the recording's header. Any game before it is
// gone.
EMSCRIPTEN_KEEPALIVE void tt_start(int clockMs, const char* date) {
    // A period out of range (the address's ?clock-ms=) is the default one;
    // the page says so when tt_clock_ms differs from what it asked.
    if (clockMs < tt::kShortestClockMs || clockMs > tt::kLongestClockMs) clockMs = tt::Game::kDefaultClockMs;
    session = std::make_unique<Session>(clockMs, date ? date : "");
}

// The range of the windows' whole zoom, as on the desktop.
EMSCRIPTEN_KEEPALIVE int tt_lowest_zoom() { return tt::kLowestZoom; }
EMSCRIPTEN_KEEPALIVE int tt_highest_zoom() { return tt::kHighestZoom; }

// Every form's size in game pixels and whether it has a menu bar, by name,
// shown or not: the page picks a zoom at which a window fits before it opens.
EMSCRIPTEN_KEEPALIVE const char* tt_form_sizes() {
    nlohmann::json sizes = nlohmann::json::object();
    for (int i = 0; i < tt::kFormCount; ++i) {
        const tt::FormLayout& layout = tt::formDefinition(formOf(i)).layout;
        sizes[std::string(layout.name)] = {{"width", tt::toPixels(layout.clientWidth)},
                                           {"height", tt::toPixels(layout.clientHeight)},
                                           {"menus", !layout.menus.empty()}};
    }
    return give(tt::web::pageJson(sizes));
}

// A new game that replays the recording `text` at the pace of tt_tick; the
// player's input is held back until the replay ends.
EMSCRIPTEN_KEEPALIVE void tt_replay(const char* text) {
    session = std::make_unique<Session>(std::string(text ? text : ""));
}

// How the replay ended, as the desktop says it; empty while it plays or
// when there is none.
EMSCRIPTEN_KEEPALIVE const char* tt_replay_outcome() {
    return give(session && session->replay ? session->replay->outcome() : "");
}

// A key of the replay's watcher: "pause" (and resume), "step", "faster",
// "slower" or "stop". Returns what the page's clock has to do: "paused",
// "resumed", "step" (one tick, while paused), "speed" (see
// tt_replay_speed), "stopped" or "nothing".
EMSCRIPTEN_KEEPALIVE const char* tt_replay_key(const char* key) {
    using tt::PlaybackKey;
    constexpr std::array<std::pair<std::string_view, PlaybackKey>, 5> kKeys{{
        {"pause", PlaybackKey::PauseResume},
        {"step", PlaybackKey::Step},
        {"faster", PlaybackKey::Faster},
        {"slower", PlaybackKey::Slower},
        {"stop", PlaybackKey::Stop},
    }};
    constexpr std::array<std::string_view, 6> kChanges{"nothing", "paused", "resumed", "step", "speed", "stopped"};
    const std::string_view name = key ? key : "";
    const auto found = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& row) { return row.first == name; });
    if (!session || !session->playback || found == kKeys.end()) return give("nothing");
    return give(std::string(kChanges[static_cast<std::size_t>(session->playback->press(found->second))]));
}

// The replay's speed in quarters of real time (4 is real time).
EMSCRIPTEN_KEEPALIVE int tt_replay_speed() {
    return session && session->playback ? session->playback->speedQuarters() : tt::ReplayPlayback::kRealTime;
}

// The band over the play field while a replay plays; empty after it.
EMSCRIPTEN_KEEPALIVE const char* tt_replay_band() {
    if (!session || !session->playback) return give("");
    return give(session->playback->band(session->game.clockPeriodMs()));
}

// The replay's keys as the page tells them.
EMSCRIPTEN_KEEPALIVE const char* tt_replay_keys_help() { return tt::ReplayPlayback::kKeysHelp; }

// 1 while a replay plays.
EMSCRIPTEN_KEEPALIVE int tt_replaying() { return session && session->replay && session->replay->playing(); }

// 1 when the replay ended at the recorded state.
EMSCRIPTEN_KEEPALIVE int tt_replay_matched() {
    return session && session->replay && session->replay->verdict() == tt::Replay::Verdict::Matched;
}

// The session so far as a recording, closed with the state it is in now;
// empty while a replay plays or after one, which records nothing.
EMSCRIPTEN_KEEPALIVE const char* tt_recording() {
    if (!session || !session->recording) return give("");
    return give(session->written.text() + session->recording->ending());
}

// A paused game takes no keys, as on the desktop.
EMSCRIPTEN_KEEPALIVE void tt_pause(int paused) {
    if (session) session->input.setPaused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE int tt_clock_ms() { return session ? session->game.clockPeriodMs() : 0; }

// One clock period of game time; returns 1 once the game has ended.
EMSCRIPTEN_KEEPALIVE int tt_tick() {
    if (!session || session->game.ended()) return 1;
    if (session->replay)
        session->replay->step();
    else
        session->game.tick();
    if (session->recording) session->recording->afterTicks();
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

// Each input returns 1 when the game took it (the form is shown, no modal
// form blocks it and no replay holds the player's input back); only taken
// input is recorded.
EMSCRIPTEN_KEEPALIVE int tt_click(int form, const char* object) {
    if (!validForm(form)) return 0;
    const auto target = tt::findClickable(tt::formDefinition(formOf(form)).layout, object ? object : "");
    return target && session->input.click(*target);
}

// A click at a pixel of the form: it reaches the picture under it that
// answers clicks, as a click in the desktop's windows does, or nothing.
EMSCRIPTEN_KEEPALIVE int tt_click_at(int form, int x, int y) {
    if (!validForm(form)) return 0;
    const auto image = session->game.clickableImageAt(formOf(form), x, y);
    return image && session->input.click(tt::ClickRef(*image));
}

EMSCRIPTEN_KEEPALIVE int tt_key(int form, int code) {
    return validForm(form) && code >= 0 && code < 256 &&
           session->input.keyDown(formOf(form), static_cast<std::int16_t>(code));
}

EMSCRIPTEN_KEEPALIVE int tt_type(int form, int box, const char* text) {
    if (!text || !validForm(form) || !session->game.loaded(formOf(form))) return 0;
    if (box < 0 || static_cast<std::size_t>(box) >= session->game.loaded(formOf(form))->textBoxes.size())
        return 0;
    return session->input.typeText({formOf(form), static_cast<std::uint16_t>(box)}, text ? text : "");
}

// The player left the text box, or pressed Enter in it: what was typed
// has settled and is recorded now.
EMSCRIPTEN_KEEPALIVE void tt_typing_settled() {
    if (session) session->input.typingSettled();
}

EMSCRIPTEN_KEEPALIVE int tt_scroll(int form, int bar, int value) {
    if (!validForm(form) || !session->game.loaded(formOf(form))) return 0;
    if (bar < 0 || static_cast<std::size_t>(bar) >= session->game.loaded(formOf(form))->scrollBars.size())
        return 0;
    return session->input.scroll({formOf(form), static_cast<std::uint16_t>(bar)}, value);
}

EMSCRIPTEN_KEEPALIVE int tt_close(int form) {
    return validForm(form) && session->input.closeBox(formOf(form));
}

EMSCRIPTEN_KEEPALIVE const char* tt_scene() {
    return give(session ? tt::web::sceneJson(session->game) : noScene());
}

// What changed in the scene since the last call, as SceneFeed writes it.
EMSCRIPTEN_KEEPALIVE const char* tt_scene_changes() {
    return give(session ? session->feed.changes(session->game) : noScene());
}

// The `expect` line of the state the game is in, as a recording ends with.
EMSCRIPTEN_KEEPALIVE const char* tt_state() {
    return give(session ? tt::stateExpectation(session->game) : "");
}

// ---- playing together: the page's WebSocket carries these frames, and
// what the room says reaches the game as input, recorded like the player's.

// A room to join (a six-character code) or to make (no code), under a
// name: the first frame to send, or empty when the name or the code will
// not do (tt_room_problem says why).
EMSCRIPTEN_KEEPALIVE const char* tt_room_join(const char* name, const char* code) {
    const std::string shown = tt::rooms::cleanText(name ? name : "", tt::rooms::kNameMaxChars);
    const std::string typed = code ? code : "";
    const auto wanted = typed.empty() ? std::optional<std::string>("") : tt::rooms::readRoomCode(typed);
    roomProblem = shown.empty() ? "Type your name."
                  : !wanted    ? "A room's code is six letters and digits, as K7QM2X."
                               : "";
    if (!roomProblem.empty()) return give("");
    room = std::make_unique<tt::online::RoomClient>(shown, *wanted);
    return give(room->hello());
}

EMSCRIPTEN_KEEPALIVE const char* tt_room_problem() { return give(roomProblem); }

// The first frame of a new connection, which takes the seat back after a
// welcome.
EMSCRIPTEN_KEEPALIVE const char* tt_room_hello() { return give(room ? room->hello() : ""); }

// A frame the room sent; returns 1 when it was a welcome (a new seat or
// the same one back).
EMSCRIPTEN_KEEPALIVE int tt_room_receive(const char* frame) {
    if (!room || !frame) return 0;
    const int welcomes = room->welcomes();
    for (const std::string& line : room->receive(frame))
        if (session) session->input.roomLine(line);
    return room->welcomes() != welcomes;
}

// The connection went: the other hero leaves the field and the chat column
// says why.
EMSCRIPTEN_KEEPALIVE void tt_room_lost(const char* why) {
    if (!room) return;
    for (const std::string& line : room->lost(why ? why : "")) if (session) session->input.roomLine(line);
}

EMSCRIPTEN_KEEPALIVE int tt_room_retry_ms(int failedTries) {
    return static_cast<int>(tt::online::retryDelay(std::max(0, failedTries)));
}

// What to send now, one frame a line: the lines sent with Send, then the
// hero's presence when it changed and its turn has come (real time in ms).
EMSCRIPTEN_KEEPALIVE const char* tt_room_outgoing(double nowMs) {
    if (!room || !room->welcomed() || !session) return give("");
    std::string frames;
    for (const std::string& line : std::exchange(session->game.otherPlayer().outbox, {}))
        frames += room->chat(line) + '\n';
    if (const auto presence = room->presence(session->game, static_cast<tt::online::Millis>(nowMs)))
        frames += *presence + '\n';
    return give(std::move(frames));
}

// The seat given up: the last frame to send; the page is alone again.
EMSCRIPTEN_KEEPALIVE const char* tt_room_leave() {
    if (!room) return give("");
    std::string frame = room->welcomed() ? room->leave() : "";
    room.reset();
    return give(std::move(frame));
}

EMSCRIPTEN_KEEPALIVE const char* tt_room_code() { return give(room ? room->room() : ""); }
EMSCRIPTEN_KEEPALIVE const char* tt_room_other() { return give(room ? room->other() : ""); }
EMSCRIPTEN_KEEPALIVE int tt_room_welcomed() { return room && room->welcomed(); }

}  // extern "C"
