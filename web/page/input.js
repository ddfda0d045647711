// The keyboard as the desktop reads it: a key's virtual key code as the game
// knows it, and the page's own keys that nobody binds.
const kNamedKeys = {
  Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16,
  ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20,
  Escape: 27, Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37,
  ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45, Delete: 46, NumLock: 144,
  ScrollLock: 145, NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109,
};

export function virtualKeyCode(event) {
  const code = event.code;
  if (/^Digit[0-9]$/.test(code)) return 48 + Number(code[5]);
  if (/^Numpad[0-9]$/.test(code)) return 96 + Number(code[6]);
  if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
  const f = /^F([0-9]+)$/.exec(code);
  if (f && Number(f[1]) >= 1 && Number(f[1]) <= 24) return 111 + Number(f[1]);
  return kNamedKeys[code] ?? null;
}

// The keys nobody binds, as on the desktop: F2 opens the Controls panel
// on every window; on the play field M turns the sound on or off, and F9
// saves a screenshot (browsers keep F12, the desktop's, for themselves).
export function fixedKey(event, onPlayField) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.code === "F2") return "controls";
  if (!onPlayField) return null;
  if (event.key === "m" || event.key === "M") return "sound"; // the key that types M, as on the desktop
  if (event.code === "F9") return "screenshot";
  return null;
}
