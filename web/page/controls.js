// A form's controls as real HTML elements over its canvas: buttons, text
// boxes and scroll bars at their places, so that they work with a screen
// reader and the keyboard. They only pass the player's input on; the game
// says what they show.
import { controlFont } from "./draw.js";

// As much as a text box of the desktop's windows holds.
const kLongestText = 32767;

function element(object) {
  switch (object.kind) {
    case "button": return document.createElement("button");
    case "textbox": {
      // The room's lines are the game's to write: read and copied, not typed.
      if (object.multiLine) {
        const column = document.createElement("textarea");
        column.readOnly = true;
        return column;
      }
      const box = document.createElement("input");
      box.type = "text";
      box.maxLength = kLongestText;
      return box;
    }
    case "scrollbar": {
      const bar = document.createElement("input");
      bar.type = "range";
      return bar;
    }
    default: return null;
  }
}

export class FormControls {
  // input: { click(name), type(index, text), settled(), scroll(index, value) }
  constructor(layer, input) {
    this.layer = layer;
    this.input = input;
    this.elements = new Map();
  }

  made(object) {
    let made = this.elements.get(object.name);
    if (made) return made;
    made = element(object);
    made.className = `control ${object.kind}`;
    made.dataset.name = object.name;
    made.setAttribute("aria-label", object.name);
    if (object.kind === "button") made.addEventListener("click", () => this.input.click(object.name));
    if (object.kind === "textbox" && !object.multiLine) {
      made.addEventListener("input", () => this.input.type(object.index, made.value));
      // Left, or Enter pressed: what was typed has settled.
      made.addEventListener("change", () => this.input.settled());
    }
    if (object.kind === "scrollbar")
      made.addEventListener("input", () => this.input.scroll(object.index, Number(made.value)));
    this.layer.append(made);
    this.elements.set(object.name, made);
    return made;
  }

  update(form, zoom) {
    form.objects.forEach((object, row) => {
      if (!["button", "textbox", "scrollbar"].includes(object.kind)) return;
      const control = this.made(object);
      const style = control.style;
      style.left = `${object.left * zoom}px`;
      style.top = `${object.top * zoom}px`;
      style.width = `${object.width * zoom}px`;
      style.height = `${object.height * zoom}px`;
      style.zIndex = String(form.objects.length - row);
      style.display = object.visible ? "" : "none";
      if (object.kind === "button") {
        const caption = object.caption.replace(/&/g, "");
        if (control.textContent !== caption) control.textContent = caption;
        control.disabled = !object.enabled;
        control.style.font = controlFont(object.font, zoom);
      } else if (object.kind === "textbox") {
        const text = object.multiLine ? object.text.replace(/\r\n/g, "\n") : object.text;
        if (control.value !== text && document.activeElement !== control) {
          control.value = text;
          if (object.multiLine) control.scrollTop = control.scrollHeight;
        }
        style.font = controlFont({ face: "", points: 0, bold: false }, zoom);
      } else {
        control.min = object.min;
        control.max = object.max;
        if (Number(control.value) !== object.value) control.value = object.value;
      }
    });
  }
}
