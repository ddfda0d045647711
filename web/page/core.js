// The game's core, compiled to WebAssembly, behind its small C API. The page
// never decides anything the game decides: it passes input in and reads the
// scene out; the game records the input it took and replays recordings
// itself, by the same rules as on the desktop.
import createGame from "./game.js";

export async function loadCore() {
  const module = await createGame();
  // Strings reach the core through its heap, freed after the call: the
  // small stack of WebAssembly would overflow with a long one.
  const call = (name, returns, args) => {
    const wrapped = module.cwrap(name, returns, args.map((kind) => (kind === "string" ? "number" : kind)));
    if (!args.includes("string")) return wrapped;
    return (...values) => {
      const held = [];
      try {
        return wrapped(...values.map((value, i) => {
          if (args[i] !== "string") return value;
          const size = module.lengthBytesUTF8(value) + 1;
          const at = module._malloc(size);
          held.push(at);
          module.stringToUTF8(value, at, size);
          return at;
        }));
      } finally {
        for (const at of held) module._free(at);
      }
    };
  };
  const api = {
    start: call("tt_start", null, ["number", "string"]),
    replay: call("tt_replay", null, ["string"]),
    lowestZoom: call("tt_lowest_zoom", "number", []),
    highestZoom: call("tt_highest_zoom", "number", []),
    formSizesText: call("tt_form_sizes", "string", []),
    replaying: call("tt_replaying", "number", []),
    replayOutcome: call("tt_replay_outcome", "string", []),
    replayMatched: call("tt_replay_matched", "number", []),
    replayKey: call("tt_replay_key", "string", ["string"]),
    replaySpeed: call("tt_replay_speed", "number", []),
    replayBand: call("tt_replay_band", "string", []),
    replayKeysHelp: call("tt_replay_keys_help", "string", []),
    recording: call("tt_recording", "string", []),
    pause: call("tt_pause", null, ["number"]),
    clockMs: call("tt_clock_ms", "number", []),
    tick: call("tt_tick", "number", []),
    click: call("tt_click", "number", ["number", "string"]),
    clickAt: call("tt_click_at", "number", ["number", "number", "number"]),
    key: call("tt_key", "number", ["number", "number"]),
    type: call("tt_type", "number", ["number", "number", "string"]),
    typingSettled: call("tt_typing_settled", null, []),
    scroll: call("tt_scroll", "number", ["number", "number", "number"]),
    close: call("tt_close", "number", ["number"]),
    sceneText: call("tt_scene", "string", []),
    changesText: call("tt_scene_changes", "string", []),
    state: call("tt_state", "string", []),
    pad: call("tt_pad", "string", ["string"]),
    cues: call("tt_cues", "string", []),
    keyMeaningText: call("tt_key_meaning", "string", ["string", "number", "number", "number"]),
    bindingsText: call("tt_bindings", "string", []),
    bindingsKept: call("tt_bindings_kept", "string", []),
    bindingsRestore: call("tt_bindings_restore", "string", ["string"]),
    bindingsPreset: call("tt_bindings_preset", "string", ["string"]),
    bindingsBind: call("tt_bindings_bind", "string", ["string", "number", "string", "number"]),
    roomJoin: call("tt_room_join", "string", ["string", "string"]),
    roomProblem: call("tt_room_problem", "string", []),
    roomHello: call("tt_room_hello", "string", []),
    roomReceive: call("tt_room_receive", "number", ["string"]),
    roomLost: call("tt_room_lost", null, ["string"]),
    roomRetryMs: call("tt_room_retry_ms", "number", ["number"]),
    roomOutgoing: call("tt_room_outgoing", "string", ["number"]),
    roomLeave: call("tt_room_leave", "string", []),
    roomCode: call("tt_room_code", "string", []),
    roomOther: call("tt_room_other", "string", []),
    roomWelcomed: call("tt_room_welcomed", "number", []),
  };
  api.keyMeaning = (...args) => JSON.parse(api.keyMeaningText(...args));
  api.formSizes = () => JSON.parse(api.formSizesText());
  api.scene = () => JSON.parse(api.sceneText());
  api.sceneChanges = () => JSON.parse(api.changesText());
  return api;
}
