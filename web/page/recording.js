// A session written as the desktop's --record writes it: a driver script
// with the clock period, every input the game took after the ticks since the
// one before, and an `expect` line with the state it arrived at.
import { version } from "./version.js";

export class Recorder {
  constructor(core) {
    this.core = core;
    this.lines = [];
    this.ticksSince = 0;
    this.closed = false;
    const when = new Date().toISOString().replace(/\.\d+Z$/, "Z");
    this.lines.push(`# Turnip Trek 2 ${version}, clock period ${core.clockMs()} ms, recorded ${when}`,
      "# Replay with: turnip-trek --headless FILE, or turnip-trek --replay FILE",
      `clock ${core.clockMs()}`);
  }

  ticked(count) { if (!this.closed) this.ticksSince += count; }

  writeTicks() {
    if (this.ticksSince > 0) this.lines.push(`tick ${this.ticksSince}`);
    this.ticksSince = 0;
  }

  // Runs the input; when the game took it, writes its driver line. The check
  // comes before an input that ends the game, since a replay stops there.
  input(apply, line) {
    const before = this.closed ? "" : this.core.state();
    if (!apply()) return false;
    if (this.closed) return true;
    this.writeTicks();
    if (this.core.scene().ended) {
      this.lines.push(before);
      this.closed = true;
    }
    this.lines.push(line);
    return true;
  }

  text() {
    const lines = [...this.lines];
    if (!this.closed) {
      if (this.ticksSince > 0) lines.push(`tick ${this.ticksSince}`);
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
