// The game's core, compiled to WebAssembly, behind its small C API. The page
// never decides anything the game decides: it passes input in and reads the
// scene out.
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
    start: call("tt_start", null, ["number"]),
    clockMs: call("tt_clock_ms", "number", []),
    tick: call("tt_tick", "number", []),
    click: call("tt_click", "number", ["number", "string"]),
    clickAt: call("tt_click_at", "number", ["number", "number", "number"]),
    key: call("tt_key", "number", ["number", "number"]),
    type: call("tt_type", "number", ["number", "number", "string"]),
    scroll: call("tt_scroll", "number", ["number", "number", "number"]),
    close: call("tt_close", "number", ["number"]),
    sceneText: call("tt_scene", "string", []),
    changesText: call("tt_scene_changes", "string", []),
    state: call("tt_state", "string", []),
    runLine: call("tt_run_line", "number", ["string"]),
    output: call("tt_output", "string", []),
    pad: call("tt_pad", "string", ["string"]),
    cues: call("tt_cues", "string", []),
  };
  api.scene = () => JSON.parse(api.sceneText());
  api.sceneChanges = () => JSON.parse(api.changesText());
  return api;
}
