// The page: the game's shown forms as panels, each a canvas at a whole zoom
// with its controls over it; real time, the keyboard and the mouse passed to
// the game; recording and replay in the desktop's format.
import { loadCore } from "./core.js";
import { drawForm } from "./draw.js";
import { FormControls } from "./controls.js";
import { FrameClock } from "./clock.js";
import { pageKey, virtualKeyCode } from "./input.js";
import { Gamepads, TouchPad } from "./pads.js";
import { PageSound } from "./sound.js";
import { RoomSocket, servedWithRooms } from "./room.js";

const kFrameBorder = 8; // the panel's border and padding, in page pixels

const desk = document.getElementById("desk");
const status = document.getElementById("status");
const preferences = readPreferences();

const [core, pictures] = await Promise.all([loadCore(), loadPictures(), document.fonts.ready]);
const kLowestZoom = core.lowestZoom();
const kHighestZoom = core.highestZoom();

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

// The largest whole zoom at which the largest shown form fits the window.
// While the play field is shown, it is the one that must fit.
function zoomThatFits() {
  const chosen = preferences.zoom;
  if (Number.isInteger(chosen) && chosen >= kLowestZoom && chosen <= kHighestZoom) return chosen;
  let zoom = kHighestZoom;
  const play = scene.forms.filter((f) => f.name === "Play");
  for (const form of play.length ? play : scene.forms) {
    const across = Math.floor((window.innerWidth - 2 * kFrameBorder) / form.width);
    const down = Math.floor((window.innerHeight - 96) / form.height);
    zoom = Math.min(zoom, across, down);
  }
  return Math.max(kLowestZoom, zoom);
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

function makePanel(form) {
  const panel = document.createElement("section");
  panel.className = "panel";
  panel.dataset.form = form.name;
  panel.setAttribute("aria-label", form.caption || form.name);
  panel.innerHTML = `<header><span class="caption"></span><button class="closebox" aria-label="Close">×</button></header>
    <nav class="menubar"></nav><div class="client"><canvas></canvas><div class="controls"></div></div>`;
  const entry = { panel, form, canvas: panel.querySelector("canvas"), input: null, controls: null };
  entry.input = {
    click: (name) => formInput(entry.form).click(name),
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
  const zoom = zoomThatFits();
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
    if (changed) drawForm(entry.canvas, form, pictures, fresh ? null : form.dirty);
    if (changed || entry.zoom !== zoom) {
      const client = entry.panel.querySelector(".client");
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
  if (active !== null && !shown.has(active)) active = scene.forms.at(-1)?.id ?? null;
  document.body.classList.toggle("paused", clock.paused);
  if (scene.ended && !replaying) say("The game has ended. Reload the page to play again.");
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
  room.pump(performance.now());
  sound.play(core.cues());
  if (count > 0) render();
}

// ---- the keyboard
const kZoomKeys = { Equal: 1, NumpadAdd: 1, Minus: -1, NumpadSubtract: -1 };

function pageAction(action) {
  const onPlay = scene.forms.some((f) => f.name === "Play");
  if (action === "pause" && onPlay) {
    clock.paused = !clock.paused;
    core.pause(clock.paused);
    if (clock.paused) sound.silence();
    say(clock.paused ? "Paused: press P to go on." : "");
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
    const play = [...panels.values()].find((e) => e.form.name === "Play");
    play?.canvas.toBlob((blob) => download(blob, `turnip-trek-${stamp()}.png`));
  }
  render();
}

document.addEventListener("keydown", (event) => {
  // A text box or a scroll bar with the focus keeps its keys.
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLTextAreaElement) return;
  if (event.ctrlKey && (kZoomKeys[event.code] || event.code === "Digit0")) {
    const now = zoomThatFits();
    preferences.zoom = event.code === "Digit0" ? 0
      : Math.min(kHighestZoom, Math.max(kLowestZoom, now + kZoomKeys[event.code]));
    savePreferences();
    render();
    event.preventDefault();
    return;
  }
  const form = scene.forms.find((f) => f.id === active);
  if (!form) return;
  const action = form.name === "Play" && !event.repeat ? pageKey(event) : null;
  if (action) {
    pageAction(action);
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
  const code = virtualKeyCode(event);
  if (code === null) return;
  keyInput(form, code);
  event.preventDefault();
});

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
  say("Replaying the recording…");
  clock.periodMs = core.clockMs();
  replayEnded();
  render();
}

function replayEnded() {
  clock.periodMs = core.clockMs();
  if (core.replaying()) return;
  replaying = false;
  const outcome = core.replayOutcome();
  const matched = core.replayMatched() === 1;
  say(matched ? "The replay ended with the state the recording expected."
    : `The replay went its own way: ${outcome}`);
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
