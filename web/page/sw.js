// After one visit the game plays without a network: every file of the page
// is kept, served from the keep at once and refreshed from the network
// behind it when there is one.
const kKeep = "turnip-trek-page";
const kPageFiles = ["./", "index.html", "style.css", "main.js", "core.js", "draw.js", "text.js", "layout.js",
  "keys_panel.js", "controls.js", "clock.js", "input.js", "pads.js", "sound.js", "room.js", "game.js", "game.wasm",
  "manifest.webmanifest", "fonts/tahoma.ttf", "fonts/tahomabd.ttf", "fonts/DancingScript-Bold.otf",
  "fonts/sans.png", "fonts/sans.json",
  "pictures/pictures.txt", "pictures/pictures.pack", "pictures/MainIcon.gif", "sounds/sounds.txt",
  "icons/icon-192.png", "icons/icon-512.png"];
// The list of sounds, whose files are kept too.
const kSoundList = "sounds/sounds.txt";

// The files a list (NAME FILE lines) names, in the list's folder.
async function listed(keep, list) {
  const folder = list.slice(0, list.lastIndexOf("/") + 1);
  const text = await (await keep.match(list)).text();
  return new Set(text.split("\n").map((line) => line.trim().split(/\s+/))
    .filter((words) => words.length === 2 && !words[0].startsWith("#"))
    .map((words) => folder + words[1]));
}

async function keepEverything() {
  const keep = await caches.open(kKeep);
  await keep.addAll(kPageFiles);
  await keep.addAll([...await listed(keep, kSoundList)]);
}

self.addEventListener("install", (event) => {
  event.waitUntil(keepEverything().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith((async () => {
    const keep = await caches.open(kKeep);
    const kept = await keep.match(event.request, { ignoreSearch: true });
    const fresh = fetch(event.request).then((response) => {
      if (response.ok) keep.put(event.request, response.clone());
      return response;
    });
    if (kept) {
      fresh.catch(() => {});
      return kept;
    }
    return fresh;
  })());
});
