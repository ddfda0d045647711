// Real time to clock ticks: requestAnimationFrame's timestamps feed a
// fixed-step accumulator, exactly one clock period of game time a tick, so
// the game keeps the same pace on 60, 120 and 144 Hz screens. A gap longer
// than this (a tab in the background, a laptop asleep) is a pause: the game
// neither races to catch up nor piles up ticks.
const kLongestFrameMs = 250;

export class FrameClock {
  constructor(onTicks) {
    this.onTicks = onTicks; // (count) => void, the ticks due this frame
    this.paused = false;
    this.last = null;
    this.owed = 0;
    this.periodMs = 16;
    this.frame = (time) => {
      this.step(time);
      requestAnimationFrame(this.frame);
    };
    document.addEventListener("visibilitychange", () => { this.last = null; });
  }

  start(periodMs) {
    this.periodMs = periodMs;
    requestAnimationFrame(this.frame);
  }

  // The ticks due at a frame shown at `time`, in milliseconds.
  step(time) {
    const elapsed = this.last === null ? 0 : time - this.last;
    this.last = time;
    if (this.paused || document.hidden || elapsed > kLongestFrameMs) {
      this.onTicks(0);
      return;
    }
    this.owed += elapsed;
    const due = Math.floor(this.owed / this.periodMs);
    this.owed -= due * this.periodMs;
    this.onTicks(due);
  }
}
