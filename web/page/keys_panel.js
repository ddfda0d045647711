// The player's own keys in the page: the Controls panel, where each of the
// desktop's actions has a main and an alternate key, the presets and Reset,
// and the keys panel that lists them. The game's core keeps the bindings and
// says what a choice did (the same bindings as the desktop's); the page
// passes the pressed key by its place (KeyboardEvent.code), keeps the
// result, and shows it.

const kModifierPlaces = new Set(["ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
  "MetaLeft", "MetaRight"]);

// Ctrl, Alt and Meta held with a key, as the core counts them.
export function heldKeys(event) {
  return (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0);
}

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

export class ControlsPanel {
  // kept(keys): the bindings changed and are to be kept.
  constructor(core, panel, kept) {
    this.core = core;
    this.panel = panel;
    this.kept = kept;
    this.capturing = null; // { action, slot, button } while a key is awaited
    this.heldModifier = null;
    this.status = panel.querySelector(".status");
    this.table = panel.querySelector("tbody");
    panel.querySelector(".closebox").addEventListener("click", () => this.close());
    const presets = panel.querySelector(".presets");
    for (const preset of this.bindings().presets) {
      presets.append(element("button", { type: "button", textContent: preset.label,
        onclick: () => this.usePreset(preset.name, `${preset.label} keys`) }));
    }
    presets.append(element("button", { type: "button", className: "reset", textContent: "Reset to Defaults",
      onclick: () => this.usePreset("classic", "The keys as they first were") }));
    // Before anything else hears it, the key the panel waits for is its own.
    document.addEventListener("keydown", (event) => this.keyDown(event), { capture: true });
    document.addEventListener("keyup", (event) => this.keyUp(event), { capture: true });
    this.show();
  }

  bindings() { return JSON.parse(this.core.bindingsText()); }

  get open() { return !this.panel.hidden; }

  toggle() {
    if (this.open) this.close();
    else {
      this.panel.hidden = false;
      this.say("Click a key and press the one you want.");
    }
  }

  close() {
    this.capturing = null;
    this.panel.hidden = true;
    this.show();
  }

  say(words) { this.status.textContent = words; }

  show() {
    this.table.replaceChildren(...this.bindings().rows.map((row) => element("tr", {},
      element("th", { scope: "row", textContent: row.label }),
      ...row.keys.map((key, slot) => element("td", {}, element("button", {
        type: "button", textContent: key.label || "—", onclick: (event) => this.capture(row, slot, event.target),
      }, )))
    )));
  }

  capture(row, slot, button) {
    this.capturing = { action: row.action, label: row.label.toLowerCase(), slot };
    this.heldModifier = null;
    this.show();
    this.table.rows[this.bindings().rows.findIndex((r) => r.action === row.action)]
      .cells[1 + slot].firstChild.textContent = "Press a key…";
    this.say(`Press the key for ${this.capturing.label}, or Escape to keep it.`);
    button.blur();
  }

  keyDown(event) {
    if (!this.capturing) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat) return;
    if (event.code === "Escape") {
      this.capturing = null;
      this.show();
      this.say("Nothing changed.");
      return;
    }
    // A modifier alone is bound when it is let go; with a key, the two are.
    if (kModifierPlaces.has(event.code)) {
      this.heldModifier = event.code;
      return;
    }
    this.bind(event.code, heldKeys(event));
  }

  keyUp(event) {
    if (!this.capturing) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.code === this.heldModifier) this.bind(event.code, 0);
  }

  bind(code, held) {
    const { action, slot } = this.capturing;
    const done = JSON.parse(this.core.bindingsBind(action, slot, code, held));
    this.say(done.said);
    if (!done.bound) return; // still waiting for a key
    this.capturing = null;
    this.heldModifier = null;
    this.show();
    this.kept();
  }

  usePreset(name, said) {
    this.capturing = null;
    this.core.bindingsPreset(name);
    this.show();
    this.say(`${said}.`);
    this.kept();
  }
}

// The keys panel's list: each of the game's actions with its keys, and the
// keys nobody binds.
export function describeKeys(core, keysList) {
  const { rows } = JSON.parse(core.bindingsText());
  const named = (row) => row.keys.map((key) => key.label).filter((label) => label).join(" / ") || "—";
  const lines = rows.map((row) => [named(row), row.label.toLowerCase()]);
  lines.push(["F1", "game speed"], ["M", "sound on or off"], ["F2", "choose your keys"],
    ["F9", "save a screenshot (browsers keep F12)"]);
  keysList.replaceChildren(...lines.flatMap(([keys, does]) => [
    element("dt", { textContent: keys }), element("dd", { textContent: does })]));
}
