// The game's sounds in the page, through Web Audio: after each frame, the
// sound of every moment of play the game named in its ticks, while the
// sound is on and the game is not paused. These are the desktop's own sound
// files, played as the desktop's mixer plays them: a few voices at once, a
// sound that finds none free dropped, never queued for later. Browsers let a
// page make a sound only after the player has done something, so the audio
// starts at the first key, click or touch.
const kVoices = 6;

async function loadSounds(context) {
  const list = await (await fetch("sounds/sounds.txt")).text();
  const sounds = new Map();
  await Promise.all(list.split("\n").map((line) => line.trim().split(/\s+/))
    .filter((words) => words.length === 2 && !words[0].startsWith("#"))
    .map(async ([name, file]) => {
      const bytes = await (await fetch(`sounds/${file}`)).arrayBuffer();
      sounds.set(name, await context.decodeAudioData(bytes));
    }));
  return sounds;
}

export class PageSound {
  // tell(text): what the player is told when the sounds cannot be had.
  constructor(on, tell) {
    this.on = on;
    this.tell = tell;
    this.context = null;
    this.sounds = new Map();
    this.playing = new Set();
    // Browsers differ in which of these count as the player doing
    // something, and a touch screen's counts only at the touch's end.
    const wake = () => this.wake();
    for (const gesture of ["keydown", "pointerdown", "pointerup", "touchend"])
      window.addEventListener(gesture, wake, { capture: true, passive: true });
  }

  wake() {
    if (this.context) {
      if (this.context.state === "suspended") this.context.resume().catch(() => {});
      return;
    }
    if (!window.AudioContext) return;
    this.context = new AudioContext();
    loadSounds(this.context).then((sounds) => { this.sounds = sounds; })
      .catch((error) => this.tell(`No sound: ${error.message}`));
  }

  // The sounds named by the game (blank-separated), each started once.
  play(names) {
    if (!this.on || !this.context || !names) return;
    for (const name of new Set(names.split(" "))) {
      const sound = this.sounds.get(name);
      if (!sound || this.playing.size >= kVoices) continue;
      const voice = this.context.createBufferSource();
      voice.buffer = sound;
      voice.connect(this.context.destination);
      voice.addEventListener("ended", () => this.playing.delete(voice));
      this.playing.add(voice);
      voice.start();
    }
  }

  // What is playing stops at once.
  silence() {
    for (const voice of this.playing) voice.stop();
    this.playing.clear();
  }

  // The M key: returns what the player is told.
  toggle() {
    this.on = !this.on;
    if (!this.on) this.silence();
    return this.on ? "Sound on (M)" : "Sound off (M)";
  }
}
