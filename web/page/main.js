// The page: the game's shown forms as panels, each a canvas at a whole zoom
// with its controls over it; real time, the keyboard and the mouse passed to
// the game; recording and replay in the desktop's format.
import { loadCore } from "./core.js";
import { drawForm } from "./draw.js";
import { BitmapSans } from "./text.js";
import { FormControls } from "./controls.js";
import { FrameClock } from "./clock.js";
import { fixedKey, virtualKeyCode } from "./input.js";
import { ControlsPanel, describeKeys, heldKeys } from "./keys_panel.js";
import { Gamepads, TouchPad } from "./pads.js";
import { dialogPlace, kBehindField, kDeskSpace, kDialogs, largestZoom, panelSize } from "./layout.js";
import { PageSound } from "./sound.js";
import { RoomSocket, servedWithRooms } from "./room.js";

const desk = document.getElementById("desk");
const status = document.getElementById("status");
const preferences = readPreferences();

const [core, pictures, sans] = await Promise.all([loadCore(), loadPictures(), BitmapSans.load(),
  document.fonts.ready]);
const kLowestZoom = core.lowestZoom();
const kHighestZoom = core.highestZoom();
const formSizes = core.formSizes();

const panels = new Map(); // form id -> panel
let scene = null;
let active = null; // the form the keyboard goes to
let replaying = false;
const clock = new FrameClock(onTicks);
const sound = new PageSound(preferences.sound !== false, (text) => say(text));

// Every picture, from the one file that holds them all (a head of lines
// FILE OFFSET LENGTH, an empty line, the files' bytes), by the game's names.
async function loadPictures() {
  const [list, pack] = await Promise.all([
    fetch("pictures/pictures.txt").then((r) => r.text()),
    fetch("pictures/pictures.pack").then((r) => r.blob()),
  ]);
  const bytes = new Uint8Array(await pack.arrayBuffer());
  const headEnd = bytes.findIndex((byte, i) => byte === 10 && bytes[i + 1] === 10) + 2;
  const head = new TextDecoder().decode(bytes.subarray(0, headEnd));
  const byFile = new Map();
  for (const line of head.split("\n").filter((l) => l)) {
    const [file, offset, length] = line.split(" ");
    const start = headEnd + Number(offset);
    byFile.set(file, createImageBitmap(pack.slice(start, start + Number(length)),
      { premultiplyAlpha: "none", colorSpaceConversion: "none" }));
  }
  const decoded = new Map();
  for (const line of list.split("\n")) {
    const words = line.trim().split(/\s+/);
    if (words.length !== 2 || words[0].startsWith("#") || !byFile.has(words[1])) continue;
    decoded.set(words[0], await byFile.get(words[1]));
  }
  return decoded;
}

function say(text) { status.textContent = text; }

// The player's own conveniences (the zoom, the sound). Preferences that
// cannot be read or kept cost a notice, never the game.
function readPreferences() {
  try {
    const kept = JSON.parse(localStorage.getItem("turnip-trek") ?? "{}");
    if (kept && typeof kept === "object" && !Array.isArray(kept)) return kept;
    throw new Error("they are not a set of choices");
  } catch (error) {
    say(`The page's kept preferences could not be read (${error.message}): it starts afresh.`);
    return {};
  }
}

function savePreferences() {
  try {
    localStorage.setItem("turnip-trek", JSON.stringify(preferences));
  } catch (error) {
    say(`The preferences could not be kept: ${error.message}`);
  }
}

// The page's room: the window less what is above the desk (the bar, the
// Play Together panel) and the on-screen pad at its bottom, in page pixels.
function viewNow() {
  const width = document.documentElement.clientWidth;
  const height = window.innerHeight;
  const pad = document.getElementById("touchpad");
  const below = pad.hidden ? 0 : pad.offsetHeight;
  const above = desk.offsetTop;
  return { width, height, ratio: window.devicePixelRatio || 1,
    desk: { width: width - 2 * kDeskSpace, height: height - above - below - 2 * kDeskSpace } };
}

function sized(form) { return { width: form.width, height: form.height, menus: form.menus.length > 0 }; }

// While the play field is shown, the start screen behind it is folded to its
// title bar unless the player unfolds it (a click on that bar).
let unfolded = false;
function folded(form) { return kBehindField.has(form.name) && scene.forms.some((f) => f.name === "Play"); }
function asDialog(form) { return kDialogs.has(form.name) || (folded(form) && unfolded); }

// The device pixels a game pixel takes: the largest number at which the
// shown windows and, while the play field is shown, the settings window
// that may open over it are all in view; the player's own zoom (Ctrl+Minus)
// when that is smaller. The desktop's highest zoom is in page pixels.
function zoomRange(view) {
  const onDesk = scene.forms.filter((f) => !kDialogs.has(f.name))
    .map((f) => ({ ...sized(f), folded: folded(f) }));
  const playing = scene.forms.some((f) => f.name === "Play");
  const dialogs = playing ? [...kDialogs].map((name) => formSizes[name])
    : scene.forms.filter((f) => kDialogs.has(f.name)).map(sized);
  const highest = Math.max(kLowestZoom, Math.round(kHighestZoom * view.ratio));
  return { fit: largestZoom(onDesk, dialogs, view, highest), highest };
}

function zoomNow(view = viewNow()) {
  const { fit, highest } = zoomRange(view);
  const chosen = preferences.zoom;
  if (Number.isInteger(chosen) && chosen >= kLowestZoom && chosen <= highest) return Math.min(chosen, fit);
  return fit;
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0: a device pixel more or less a game
// pixel, never past what fits; the fitting zoom again.
function zoomBy(step) {
  const view = viewNow();
  const now = zoomNow(view);
  const { fit } = zoomRange(view);
  if (step === 0) delete preferences.zoom;
  else preferences.zoom = Math.min(fit, Math.max(kLowestZoom, now + step));
  if (step > 0 && now >= fit) say("Largest zoom for this screen");
  if (step < 0 && now <= kLowestZoom) say("Smallest zoom");
  savePreferences();
  render();
}

// ---- input: the game takes it or not (a paused game takes no keys, a
// replay none of the player's), and records what it took.
function input(taken) {
  if (taken) render();
  return taken;
}

function keyInput(form, code) { return input(core.key(form.id, code)); }

function formInput(form) {
  return {
    click: (name) => input(core.click(form.id, name)),
    type: (index, text) => input(core.type(form.id, index, text)),
    scroll: (index, value) => input(core.scroll(form.id, index, value)),
  };
}

function makeMenus(panel, form) {
  const bar = panel.querySelector(".menubar");
  for (const menu of form.menus.filter((m) => !m.parent)) {
    const top = document.createElement("div");
    top.className = "menu";
    const button = document.createElement("button");
    button.textContent = menu.caption.replace(/&/g, "");
    const list = document.createElement("div");
    list.className = "menuitems";
    list.hidden = true;
    button.addEventListener("click", () => { list.hidden = !list.hidden; });
    for (const item of form.menus.filter((m) => m.parent === menu.name)) {
      const entry = document.createElement("button");
      entry.textContent = item.caption.replace(/&/g, "") + (item.shortcut ? `\t${item.shortcut}` : "");
      entry.dataset.name = item.name;
      entry.addEventListener("click", () => {
        list.hidden = true;
        panels.get(form.id).input.click(item.name);
      });
      list.append(entry);
    }
    top.append(button, list);
    bar.append(top);
  }
  bar.hidden = form.menus.length === 0;
}

// After SAY the keys go back to the play field, as on the desktop; a click
// on the say box brings them back to it.
function keysToPlayField() {
  const play = scene.forms.find((f) => f.name === "Play");
  if (!play) return;
  document.activeElement?.blur();
  active = play.id;
  for (const entry of panels.values()) entry.panel.classList.toggle("active", entry.form.id === active);
}

function makePanel(form) {
  const panel = document.createElement("section");
  panel.className = "panel";
  panel.dataset.form = form.name;
  panel.setAttribute("aria-label", form.caption || form.name);
  panel.innerHTML = `<header><span class="caption"></span><button class="closebox" aria-label="Close">×</button></header>
    <nav class="menubar"></nav><div class="client"><canvas></canvas><div class="controls"></div>
    <div class="strip band" hidden></div><div class="strip note" hidden></div></div>`;
  const entry = { panel, form, canvas: panel.querySelector("canvas"), input: null, controls: null };
  entry.input = {
    click: (name) => {
      const taken = formInput(entry.form).click(name);
      if (form.name === "Say" && name === "cmdSay") keysToPlayField();
      return taken;
    },
    type: (i, t) => formInput(entry.form).type(i, t),
    settled: () => core.typingSettled(),
    scroll: (i, v) => formInput(entry.form).scroll(i, v),
  };
  entry.controls = new FormControls(panel.querySelector(".controls"), entry.input);
  panel.querySelector(".caption").textContent = form.caption;
  panel.querySelector(".closebox").addEventListener("click", () => input(core.close(entry.form.id)));
  entry.canvas.addEventListener("click", (event) => {
    const zoom = entry.zoom;
    input(core.clickAt(entry.form.id, Math.floor(event.offsetX / zoom), Math.floor(event.offsetY / zoom)));
  });
  panel.addEventListener("pointerdown", () => { active = entry.form.id; });
  panel.querySelector("header").addEventListener("click", (event) => {
    if (!folded(entry.form) || event.target.closest(".closebox")) return;
    unfolded = !unfolded;
    render();
  });
  makeMenus(panel, form);
  desk.append(panel);
  return entry;
}

// The scene with what changed since the last frame: a form that did not
// change is the one drawn before. One the page does not have (it cannot
// happen while the page and the game agree) brings the whole scene.
function sceneNow() {
  const changes = core.sceneChanges();
  const before = new Map((scene?.forms ?? []).map((form) => [form.id, form]));
  if (changes.forms.some((form) => form.same && !before.has(form.id))) return core.scene();
  return { ...changes, forms: changes.forms.map((form) => (form.same ? before.get(form.id) : form)) };
}

function render() {
  scene = sceneNow();
  const view = viewNow();
  const deviceZoom = zoomNow(view);
  const zoom = deviceZoom / view.ratio; // page pixels a game pixel
  const shown = new Set(scene.forms.map((f) => f.id));
  for (const [id, entry] of panels) {
    if (!shown.has(id)) {
      entry.panel.remove();
      panels.delete(id);
    }
  }
  for (const form of scene.forms) {
    let entry = panels.get(form.id);
    const fresh = !entry;
    if (fresh) {
      entry = makePanel(form);
      panels.set(form.id, entry);
      // A new window takes the keyboard, except the say window, which
      // opens beside the play field and leaves the keys to it.
      const play = scene.forms.find((f) => f.name === "Play");
      active = form.name === "Say" && play ? play.id : form.id;
    }
    // A form the game did not change is the one drawn before.
    const changed = fresh || entry.form !== form;
    // Drawn at the screen's own pixels: a new zoom draws the whole form.
    const rezoomed = entry.deviceZoom !== deviceZoom;
    if (changed || rezoomed)
      drawForm(entry.canvas, form, pictures, sans, deviceZoom, fresh || rezoomed ? null : form.dirty);
    entry.deviceZoom = deviceZoom;
    if (changed || entry.zoom !== zoom) {
      const client = entry.panel.querySelector(".client");
      client.style.setProperty("--zoom", zoom);
      client.style.width = `${form.width * zoom}px`;
      client.style.height = `${form.height * zoom}px`;
      entry.controls.update(form, zoom);
      entry.panel.classList.toggle("blocked", !form.takesInput);
      entry.panel.classList.toggle("modal", form.modal);
    }
    entry.form = form;
    entry.zoom = zoom;
    entry.panel.classList.toggle("active", form.id === active);
  }
  placeDialogs(view, zoom);
  if (active !== null && !shown.has(active)) active = scene.forms.at(-1)?.id ?? null;
  if (!scene.forms.some((f) => f.name === "Play")) unfolded = false;
  document.body.classList.toggle("paused", clock.paused);
  if (scene.ended && !replaying) say("The game has ended. Reload the page to play again.");
}

// A dialog opens over the play field, wholly in the window.
function placeDialogs(view, zoom) {
  const play = [...panels.values()].find((e) => e.form.name === "Play");
  const field = play?.panel.getBoundingClientRect() ?? { left: 0, top: 0, width: view.width, height: view.height };
  for (const entry of panels.values()) {
    const dialog = asDialog(entry.form);
    entry.panel.classList.toggle("folded", folded(entry.form) && !unfolded);
    entry.panel.classList.toggle("dialog", dialog);
    if (!dialog) continue;
    const place = dialogPlace(panelSize(sized(entry.form), zoom), field, view);
    entry.panel.style.left = `${place.left}px`;
    entry.panel.style.top = `${place.top}px`;
  }
}

// ---- game controllers and the on-screen pad: the game says what a press
// means on the window in front, as it does for the desktop's controllers.
function padPress(control) {
  const action = JSON.parse(core.pad(control));
  const entry = panels.get(action.form);
  if (action.kind === "start") pageAction("pause");
  else if (action.kind === "key" && entry) keyInput(entry.form, action.code);
  else if (action.kind === "click" && entry) entry.input.click(action.name);
  else if (action.kind === "scroll" && entry) entry.input.scroll(action.bar, action.value);
}

const gamepads = new Gamepads(padPress);
const touchPad = new TouchPad(document.getElementById("touchpad"), padPress);
// The pad takes the bottom of the window once it shows: the windows make room.
window.addEventListener("touchstart", () => render(), { once: true, passive: true });

// The start screen's keys are the controller's, as on the desktop: Left and
// Right pick the character beside the chosen one, and Enter presses GO!
// unless a button has the focus, which the browser presses itself.
function startScreenKey(event, meaning) {
  if (event.ctrlKey || event.altKey || event.metaKey || clock.paused) return false;
  // The arrows, and the keys bound to walk.
  const walk = { 37: "left", 39: "right" }[meaning.game];
  const control = walk ?? { ArrowLeft: "left", ArrowRight: "right", Enter: "south", NumpadEnter: "south" }[event.code];
  if (!control || (control === "south" && event.target instanceof HTMLButtonElement)) return false;
  padPress(control);
  return true;
}

// ---- time
function onTicks(count) {
  if (!replaying) {
    const now = performance.now();
    gamepads.poll(now);
    touchPad.poll(now);
  }
  for (let i = 0; i < count; i++) {
    if (core.tick()) break;
    // The replay hands the game over at its end, and the frame with it.
    if (replaying && !core.replaying()) break;
  }
  if (replaying) replayEnded();
  if (replaying) showBand();
  room.pump(performance.now());
  sound.play(core.cues());
  if (count > 0) render();
}

// ---- the keyboard: the player's bindings say what a key is for.
const kWindowActions = { "pause": "pause", "fullscreen": "fullscreen", "keys-panel": "keys",
  "screenshot": "screenshot" };
const kZoomSteps = { "zoom-in": 1, "zoom-out": -1, "zoom-fit": 0 };

function windowAction(name) {
  if (name in kZoomSteps) zoomBy(kZoomSteps[name]);
  else pageAction(kWindowActions[name]);
}

function pageAction(action) {
  const onPlay = scene.forms.some((f) => f.name === "Play");
  if (action === "pause" && replaying) {
    playback("pause");
  } else if (action === "pause" && onPlay) {
    clock.paused = !clock.paused;
    core.pause(clock.paused);
    if (clock.paused) sound.silence();
    say(clock.paused ? `Paused: press ${boundKey("pause") || "P"} to go on.` : "");
  } else if (action === "sound") {
    say(sound.toggle());
    preferences.sound = sound.on;
    savePreferences();
  } else if (action === "keys") {
    document.getElementById("keys").hidden = !document.getElementById("keys").hidden;
  } else if (action === "fullscreen") {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen?.();
  } else if (action === "screenshot") {
    saveScreenshot();
  } else if (action === "controls") {
    controlsPanel.toggle();
  }
  render();
}

document.addEventListener("keydown", (event) => {
  // A text box or a scroll bar with the focus keeps its keys.
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
  if (playbackKey(event)) {
    event.preventDefault();
    return;
  }
  const form = scene.forms.find((f) => f.id === active);
  if (!form) return;
  const onPlay = form.name === "Play";
  const meaning = core.keyMeaning(event.code, heldKeys(event), virtualKeyCode(event) ?? -1, onPlay ? 1 : 0);
  if (form.name === "Main" && startScreenKey(event, meaning)) {
    event.preventDefault();
    return;
  }
  // Esc, a key of the game's elsewhere, leaves a fullscreen field.
  if (onPlay && event.code === "Escape" && document.fullscreenElement) {
    pageAction("fullscreen");
    event.preventDefault();
    return;
  }
  const action = meaning.window ? null : fixedKey(event, onPlay);
  if (meaning.window || action) {
    if (!event.repeat) {
      if (meaning.window) windowAction(meaning.window);
      else pageAction(action);
    }
    event.preventDefault();
    return;
  }
  if (clock.paused) return;
  const menu = form.menus.find((m) => m.shortcut && m.shortcut === event.key);
  if (menu) {
    panels.get(form.id).input.click(menu.name);
    event.preventDefault();
    return;
  }
  if (meaning.game === undefined) return;
  keyInput(form, meaning.game);
  event.preventDefault();
});

// What the play field shows, at the zoom it is shown at, as a PNG.
function saveScreenshot() {
  const play = [...panels.values()].find((e) => e.form.name === "Play");
  if (!play) return;
  // The canvas holds the field at the screen's own pixels already.
  play.canvas.toBlob((blob) => download(blob, `turnip-trek-${stamp()}.png`));
}

// ---- the player's keys, kept in the page's preferences.
function boundKey(action) {
  return JSON.parse(core.bindingsText()).rows.find((row) => row.action === action)?.keys[0].label ?? "";
}

const controlsPanel = new ControlsPanel(core, document.getElementById("controls"), () => {
  preferences.keys = JSON.parse(core.bindingsKept());
  savePreferences();
  describeKeys(core, document.querySelector("#keys dl"));
});
if (preferences.keys !== undefined) {
  const problem = core.bindingsRestore(JSON.stringify(preferences.keys));
  if (problem) say(`The kept keys could not be read (${problem}): the classic keys are back.`);
  controlsPanel.show();
}
describeKeys(core, document.querySelector("#keys dl"));

// ---- recording and replay
function stamp() { return new Date().toISOString().slice(0, 19).replace(/[T:]/g, "-"); }

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function startGame(clockMs) {
  core.start(clockMs, new Date().toISOString().replace(/\.\d+Z$/, "Z"));
  clock.periodMs = core.clockMs();
}

// ---- watching a replay: its keys are the watcher's, and what they do the
// session layer decides; the page only paces its clock as told.
const kPlaybackKeys = { Space: "pause", KeyP: "pause", Pause: "pause", ArrowRight: "step", Equal: "faster",
  NumpadAdd: "faster", Minus: "slower", NumpadSubtract: "slower", Escape: "stop" };

function playbackKey(event) {
  const key = kPlaybackKeys[event.code];
  if (!replaying || !key || event.ctrlKey || event.altKey || event.metaKey) return false;
  if (key === "pause" && event.repeat) return true; // a held key pauses and resumes once
  playback(key);
  return true;
}

function playback(key) {
  const change = core.replayKey(key);
  if (change === "paused" || change === "resumed") clock.paused = change === "paused";
  else if (change === "step") onTicks(1);
  else if (change === "speed") paceReplay();
  else if (change === "stopped") replayEnded();
  showBand();
}

// Faster or slower than real time: a clock period in fewer or more
// milliseconds of real time.
function paceReplay() { clock.periodMs = (core.clockMs() * 4) / core.replaySpeed(); }

function fieldStrip(kind) {
  const play = [...panels.values()].find((e) => e.form.name === "Play");
  return play?.panel.querySelector(`.strip.${kind}`) ?? null;
}

function showBand() {
  const band = fieldStrip("band");
  if (!band) return;
  const text = replaying ? core.replayBand() : "";
  if (band.textContent !== text) band.textContent = text;
  band.hidden = !text;
}

// A line along the bottom of the field for a few seconds, as on the desktop.
let noteTimer = null;
function showNote(text, seconds) {
  const note = fieldStrip("note");
  if (!note) return;
  note.textContent = text;
  note.hidden = false;
  clearTimeout(noteTimer);
  noteTimer = setTimeout(() => { note.hidden = true; }, seconds * 1000);
}
// ---- playing together, when the page came from a room server
const room = new RoomSocket(core, () => { showRoom(); render(); });
const together = {
  panel: document.getElementById("together"),
  name: document.getElementById("together-name"),
  code: document.getElementById("together-code"),
  status: document.getElementById("together-status"),
  invite: document.getElementById("together-invite"),
  link: document.getElementById("together-link"),
  leave: document.getElementById("together-leave"),
};

function showRoom() {
  const code = core.roomCode();
  const other = core.roomOther();
  const joined = room.joined;
  together.status.textContent = room.note
    || (joined ? `In room ${code}${other ? ` with ${other}` : ", waiting for a friend"}.` : "");
  together.invite.hidden = !joined;
  together.leave.hidden = !joined && !room.socket;
  if (joined) {
    const invite = new URL(location.href);
    invite.search = "";
    invite.hash = `room=${code}`;
    together.link.href = together.link.textContent = invite.href;
  }
  document.title = joined ? `Turnip Trek 2 - room ${code}${other ? ` with ${other}` : ""}` : "Turnip Trek 2";
}

function joinRoom(code) {
  preferences.name = together.name.value;
  savePreferences();
  const problem = room.join(together.name.value, code);
  if (problem) together.status.textContent = problem;
}

together.name.value = typeof preferences.name === "string" ? preferences.name : "";
document.getElementById("together-new").addEventListener("click", () => joinRoom(""));
document.getElementById("together-join").addEventListener("click", () => joinRoom(together.code.value.trim()));
together.leave.addEventListener("click", () => { room.leave(); showRoom(); });
// Send's lines and the presence go out between frames too (the start
// screen runs no ticks).
setInterval(() => room.pump(performance.now()), 50);

// The game replays the recording at the clock's pace and gives its verdict
// at the end, as the desktop's windows do; the page only shows it.
function startReplay(text) {
  // A replay plays alone.
  room.leave();
  showRoom();
  clock.paused = false;
  core.replay(text);
  replaying = true;
  window.turnipTrek.replayResult = null;
  say(`Replaying the recording… ${core.replayKeysHelp()}`);
  replayEnded();
  render();
  showBand();
  if (replaying) showNote(core.replayKeysHelp(), 6);
}

function replayEnded() {
  if (core.replaying()) {
    paceReplay();
    return;
  }
  // The game is the player's again, at real speed and running.
  replaying = false;
  clock.periodMs = core.clockMs();
  clock.paused = false;
  showBand();
  const outcome = core.replayOutcome();
  const matched = core.replayMatched() === 1;
  say(matched ? "The replay ended with the state the recording expected."
    : `The replay went its own way: ${outcome}`);
  showNote(`Replay: ${outcome}${matched ? "" : " — yours to play"}`, matched ? 4 : 15);
  window.turnipTrek.replayResult = matched ? "matched" : outcome;
}

document.getElementById("record").addEventListener("click", () => {
  const recording = core.recording();
  if (recording) download(new Blob([recording], { type: "text/plain" }), `turnip-trek-${stamp()}.script`);
  else say("A replayed game is not recorded again: reload the page to play and record.");
});
document.getElementById("replay-file").addEventListener("change", async (event) => {
  const file = event.target.files[0];
  if (file) startReplay(await file.text());
});
document.addEventListener("dragover", (event) => event.preventDefault());
document.addEventListener("drop", async (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) startReplay(await file.text());
});
document.getElementById("fullscreen").addEventListener("click", () => pageAction("fullscreen"));
// The View menu: the windows' own keys, each with the key it has now.
const viewMenu = document.querySelector("#view .menuitems");
const viewButton = document.querySelector("#view > button");
viewButton.addEventListener("click", () => {
  viewMenu.hidden = !viewMenu.hidden;
  viewButton.setAttribute("aria-expanded", String(!viewMenu.hidden));
  const { rows } = JSON.parse(core.bindingsText());
  const fixed = { controls: "F2", sound: "M" };
  for (const entry of viewMenu.querySelectorAll("[data-view]")) {
    const row = rows.find((r) => r.action === entry.dataset.view);
    entry.dataset.key = row?.keys[0].label || fixed[entry.dataset.view] || "";
  }
});
viewMenu.addEventListener("click", (event) => {
  const chosen = event.target.closest("[data-view]")?.dataset.view;
  if (!chosen) return;
  viewMenu.hidden = true;
  viewButton.setAttribute("aria-expanded", "false");
  if (chosen === "controls" || chosen === "sound") pageAction(chosen);
  else windowAction(chosen);
});
document.getElementById("pause").addEventListener("click", () => pageAction("pause"));
window.addEventListener("resize", () => render());

// What tests and the curious may read: the state as the driver prints it.
window.turnipTrek = {
  core,
  state: () => core.state(),
  scene: () => core.scene(),
  recording: () => core.recording(),
  replay: (text) => startReplay(text),
  replayResult: null,
  // One frame of `ticks` clock ticks and its drawing, as the clock runs it.
  frame: (ticks) => onTicks(ticks),
  sound,
  room,
  readyAt: null,
};

// No ?clock-ms= asks for nothing, and the game takes its default period.
const clockMs = Number(new URLSearchParams(location.search).get("clock-ms"));
startGame(clockMs);
if (clockMs && core.clockMs() !== clockMs)
  say(`?clock-ms=${clockMs} is out of range: the clock period is ${core.clockMs()} ms.`);
render();
clock.start(core.clockMs());
document.body.dataset.ready = "true";
window.turnipTrek.readyAt = performance.now();

// An invite link (…/#room=CODE) opens the page straight into that room.
if (await servedWithRooms()) {
  together.panel.hidden = false;
  const invited = new URLSearchParams(location.hash.slice(1)).get("room");
  if (invited) {
    together.code.value = invited;
    if (!together.name.value) together.name.value = "Player";
    joinRoom(invited);
  }
}

// Kept for playing offline; a page opened from a folder (file:) has no keep.
if ("serviceWorker" in navigator && location.protocol.startsWith("http"))
  navigator.serviceWorker.register("sw.js").catch(() => {});
