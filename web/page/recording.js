// A session written as the desktop's --record writes it: a driver script
// with the format and the clock period, every input the game took after the
// ticks since the one before, and `expect` lines with the state of the play
// every second of game time, before each closed window or the end of the
// game, and at the end. Typing is written once it settles: when the box
// loses the focus, before any other input, before a check and at the end.
import { version } from "./version.js";

export class Recorder {
  constructor(core) {
    this.core = core;
    this.lines = [];
    this.ticksSince = 0;
    this.ticksSinceCheck = 0;
    this.closed = false;
    this.typing = null; // the latest `type` line, until it settles
    const when = new Date().toISOString().replace(/\.\d+Z$/, "Z");
    this.lines.push("# turnip-trek recording 2", `# Turnip Trek 2 ${version}, clock period ${core.clockMs()} ms, recorded ${when}`,
      "# Replay with: turnip-trek --headless --recording FILE, or turnip-trek --replay FILE",
      `clock ${core.clockMs()}`);
  }

  ticked(count) {
    if (this.closed) return;
    this.ticksSince += count;
    this.ticksSinceCheck += count;
    if (this.ticksSinceCheck * this.core.clockMs() >= 1000) this.check(this.core.state());
  }

  writeTicks() {
    if (this.ticksSince > 0) this.lines.push(`tick ${this.ticksSince}`);
    this.ticksSince = 0;
  }

  // The text reaches the game in a replay at the tick it is written at:
  // typing changes nothing until another input or a check looks at it.
  settled() {
    if (this.closed || this.typing === null) return;
    this.writeTicks();
    this.lines.push(this.typing);
    this.typing = null;
  }

  typed(apply, line) {
    if (!apply()) return false;
    if (this.closed) return true;
    const box = (typeLine) => typeLine.split(" ", 2).join(" ");
    if (this.typing !== null && box(this.typing) !== box(line)) this.settled();
    this.typing = line;
    return true;
  }

  check(state) {
    this.settled();
    this.writeTicks();
    this.lines.push(state);
    this.ticksSinceCheck = 0;
  }

  // Runs the input; when the game took it, writes its driver line. A check
  // comes before an input that ends the game, since a replay stops there,
  // and before a closed window, which takes its state with it.
  input(apply, line) {
    const before = this.closed ? "" : this.core.state();
    if (!apply()) return false;
    if (this.closed) return true;
    this.settled();
    this.writeTicks();
    const ended = this.core.scene().ended;
    if (ended || line.startsWith("close ")) this.check(before);
    if (ended) this.closed = true;
    this.lines.push(line);
    return true;
  }

  text() {
    const lines = [...this.lines];
    if (!this.closed) {
      let ticks = this.ticksSince;
      if (this.typing !== null) {
        if (ticks > 0) lines.push(`tick ${ticks}`);
        lines.push(this.typing);
        ticks = 0;
      }
      if (ticks > 0) lines.push(`tick ${ticks}`);
      lines.push(this.core.scene().ended ? "# the game ended here" : this.core.state());
    }
    return lines.join("\n") + "\n";
  }
}

// A recording's lines, each `tick N` split into single ticks so that the
// page can replay it at the game's own pace.
export function replaySteps(text) {
  const steps = [];
  for (const line of text.split(/\n/)) {
    const words = line.trim().split(/[ \t]+/);
    const count = words[0] === "tick" && words.length === 2 ? Number(words[1]) : NaN;
    if (Number.isInteger(count) && count >= 0 && count <= 1e9 && String(count) === words[1]) {
      for (let i = 0; i < count; i++) steps.push("tick");
    } else {
      steps.push(line.replace(/\r$/, ""));
    }
  }
  if (steps.length && steps[steps.length - 1] === "") steps.pop();
  return steps;
}
