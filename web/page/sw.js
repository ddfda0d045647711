// After one visit the game plays without a network: every file of the page
// is kept, served from the keep at once and refreshed from the network
// behind it when there is one.
const kKeep = "turnip-trek-page";
const kPageFiles = ["./", "index.html", "style.css", "main.js", "core.js", "draw.js", "controls.js",
  "clock.js", "input.js", "recording.js", "pads.js", "version.js", "game.js", "game.wasm", "manifest.webmanifest",
  "fonts/tahoma.ttf", "fonts/tahomabd.ttf", "fonts/DancingScript-Bold.otf", "pictures/pictures.txt"];

async function keepEverything() {
  const keep = await caches.open(kKeep);
  await keep.addAll(kPageFiles);
  const list = await (await keep.match("pictures/pictures.txt")).text();
  const files = new Set(list.split("\n").map((line) => line.trim().split(/\s+/))
    .filter((words) => words.length === 2 && !words[0].startsWith("#"))
    .map((words) => `pictures/${words[1]}`));
  await keep.addAll([...files]);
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
