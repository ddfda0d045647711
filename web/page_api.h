/*
 * Declares, with C linkage, the functions the page calls on one running game: starting and ticking
 * it, replays, input on forms, the scene as JSON, the player's key bindings and a shared room.
 * Under Emscripten, EMSCRIPTEN_KEEPALIVE keeps each export in the build. Natively the macro
 * expands to nothing, so the same declarations link into ordinary native code.
 */
#pragma once

// The page's C API over one running game (see page_api.cpp). Compiled
// natively too, so that the tests can play the page's game beside the
// desktop's.

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#define EMSCRIPTEN_KEEPALIVE
#endif

extern "C" {
void tt_start(int clockMs, const char* date);
int tt_lowest_zoom();
int tt_highest_zoom();
const char* tt_form_sizes();
void tt_replay(const char* text);
const char* tt_replay_outcome();
int tt_replaying();
int tt_replay_matched();
const char* tt_replay_key(const char* key);
int tt_replay_speed();
const char* tt_replay_band();
const char* tt_replay_keys_help();
const char* tt_recording();
void tt_pause(int paused);
int tt_clock_ms();
int tt_tick();
const char* tt_cues();
const char* tt_pad(const char* control);
int tt_click(int form, const char* object);
int tt_click_at(int form, int x, int y);
int tt_key(int form, int code);
int tt_type(int form, int box, const char* text);
void tt_typing_settled();
int tt_scroll(int form, int bar, int value);
int tt_close(int form);
const char* tt_scene();
const char* tt_scene_changes();
const char* tt_state();

// The player's own keys (page_keys.cpp).
const char* tt_key_meaning(const char* code, int held, int typed, int onPlayField);
// The key-binding calls return pointers into one string kept in page_keys.cpp, so each call
// overwrites the text an earlier one returned. Copy the text before making the next call.
const char* tt_bindings();
const char* tt_bindings_kept();
const char* tt_bindings_restore(const char* kept);
const char* tt_bindings_preset(const char* name);
const char* tt_bindings_bind(const char* action, int slot, const char* code, int held);
const char* tt_room_join(const char* name, const char* code);
const char* tt_room_problem();
const char* tt_room_hello();
int tt_room_receive(const char* frame);
void tt_room_lost(const char* why);
int tt_room_retry_ms(int failedTries);
const char* tt_room_outgoing(double nowMs);
const char* tt_room_leave();
const char* tt_room_code();
const char* tt_room_other();
int tt_room_welcomed();
}
