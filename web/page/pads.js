// Game controllers (the Gamepad API, pads with the standard mapping) and the
// on-screen pad for touch screens: which button is held, by the names the
// game gives a controller's buttons (the D-pad and the left stick are the
// four directions). What a press does on each window the game decides, for
// the page as for the desktop. A held direction repeats as a held key does.
const kRepeatDelayMs = 300;
const kRepeatMs = 50;
const kStickDeadZone = 0.5;

// The standard mapping's buttons.
const kButtons = { 0: "south", 1: "east", 2: "west", 3: "north", 8: "back", 9: "start",
  12: "up", 13: "down", 14: "left", 15: "right" };

class Repeater {
  constructor(press) {
    this.press = press;
    this.held = new Map(); // control -> next time it repeats
  }

  // The controls held now, at time `now`; presses the new ones and repeats
  // the held directions.
  update(controls, now) {
    for (const control of this.held.keys()) if (!controls.has(control)) this.held.delete(control);
    for (const control of controls) {
      const next = this.held.get(control);
      if (next === undefined) {
        this.press(control);
        this.held.set(control, now + kRepeatDelayMs);
      } else if (now >= next && ["left", "right", "up", "down"].includes(control)) {
        this.press(control);
        this.held.set(control, now + kRepeatMs);
      }
    }
  }
}

export class Gamepads {
  constructor(press) { this.repeater = new Repeater(press); }

  poll(now) {
    const controls = new Set();
    for (const pad of navigator.getGamepads?.() ?? []) {
      if (!pad || pad.mapping !== "standard") continue;
      pad.buttons.forEach((button, i) => { if (button.pressed && kButtons[i]) controls.add(kButtons[i]); });
      const [x, y] = pad.axes;
      if (x < -kStickDeadZone) controls.add("left");
      if (x > kStickDeadZone) controls.add("right");
      if (y < -kStickDeadZone) controls.add("up");
      if (y > kStickDeadZone) controls.add("down");
    }
    this.repeater.update(controls, now);
  }
}

// The on-screen pad: shown after the first touch, its buttons held by
// fingers; each frame passes on what is held.
export class TouchPad {
  constructor(element, press) {
    this.element = element;
    this.repeater = new Repeater(press);
    this.held = new Set();
    window.addEventListener("touchstart", () => { element.hidden = false; }, { once: true, passive: true });
    for (const button of element.querySelectorAll("[data-control]")) {
      const control = button.dataset.control;
      button.addEventListener("pointerdown", (event) => {
        event.preventDefault();
        button.setPointerCapture?.(event.pointerId);
        this.held.add(control);
      });
      for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
        button.addEventListener(end, () => this.held.delete(control));
    }
  }

  poll(now) { this.repeater.update(this.held, now); }
}
